// Context: a screen-level object, the root of one object tree with its own clock, camera and
// pointer position. It may draw another context behind and in front of itself, clear the screen
// to its colour first, end itself after a time limit and scale its own time. Owns its camera.
#pragma once

#include "ColorMatrix.h"
#include "QelBase.h"
#include "Vector.h"

class Camera;

class Context : public QelBase {
    QEL_DECLARE_CLASS()
public:
    Context();
    ~Context() override;

    // The context runs on its own clock: the arguments are ignored.
    void tick(double total, double dt) override;
    void render() override;

    virtual void tickFrame();
    virtual void renderFrame();
    virtual void activate(bool bFirst);
    virtual void deactivate(bool bClosing);
    virtual void tickContents(double total, double dt);
    virtual void renderContents();

    // The pointer update of the tick on its own, for a fresh position outside the tick.
    void updateMouse();

    uint8_t bDone = 0;
    uint8_t bDeleteOnClose = 0;
    uint8_t bCloseOnEscape = 1;
    uint8_t bCloseOnKeys = 0;
    uint8_t bConfirmEscape = 0;
    uint8_t bShowPointer = 1;
    uint8_t bHideFrameRate = 0;
    double timeLimit = 0.0;
    UColor clearColor = 0;
    Context* backgroundContext = nullptr;   // not owned
    Context* overlayContext = nullptr;      // not owned
    QelBase* pointer = nullptr;             // not owned
    double totalTime = 0.0;
    double deltaTime = 0.0;
    double timeScale = 1.0;
    Vector mousePosition;
    Vector mousePrevious;
    Vector mouseDelta;
    Camera* camera = nullptr;               // owned
    uint8_t bFirstActivation = 1;
};
