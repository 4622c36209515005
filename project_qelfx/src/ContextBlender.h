// ContextBlender: a screen context whose camera is a BlenderCamera, so that its view glides
// through camera keys and can shake. Owns its camera, as every context does.
#pragma once

#include "Context.h"

class BlenderCamera;

class ContextBlender : public Context {
    QEL_DECLARE_CLASS()
public:
    ContextBlender();
    ~ContextBlender() override;

    BlenderCamera* getBlenderCamera() const;
};
