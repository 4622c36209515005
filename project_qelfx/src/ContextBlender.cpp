// ContextBlender: the context with the blending camera in place of the plain one.
#include "ContextBlender.h"

#include "BlenderCamera.h"

QEL_IMPLEMENT_NAMED_CLASS(ContextBlender, 0x7ebfa6c1, Context::staticClass(), (qelFactory<ContextBlender, BasicLink>))

ContextBlender::ContextBlender() {
    delete camera;
    camera = new BlenderCamera();
}

ContextBlender::~ContextBlender() = default;

BlenderCamera* ContextBlender::getBlenderCamera() const { return static_cast<BlenderCamera*>(camera); }
