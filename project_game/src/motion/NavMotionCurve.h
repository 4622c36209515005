// NavMotionCurve: a run along a BezierPath of its own, built point by point before it begins, in
// the motion's frame (its anchor's when it has one). The path's direction is the motion's angle.
#pragma once

#include "BezierPath.h"
#include "NavMotionTimed.h"

class NavMotionCurve : public NavMotionTimed {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;

    // The remote calls (flags 3).
    void addPoint(Vector xy, float depth, Vector tangentXY, float tangentDepth);
    void closePath();
    void setPathStyle(int32_t style);

    void local_addPointCall(Vector xy, Vector tangentXY) { path.addPoint(xy, xy.z, tangentXY, tangentXY.z); }
    void local_closePath() { path.close(); }
    void local_setPathStyle(int32_t style);

    BezierPath path;
    int32_t pathStyle = 0;

protected:
    // The curve at the eased progress: position, depth and the path's direction into angle.
    void evaluateCurve();
};
