// JpegErrorManager: the error exit keeps libjpeg's message and longjmps back to the coder.
#include "JpegErrorManager.h"

#include <cstring>

#include <jerror.h>

// Starts from libjpeg's standard routines and keeps its emitter to forward to. It also clears any
// message left from an earlier coding.
jpeg_error_mgr* JpegErrorManager::install() {
    jpeg_error_mgr* err = jpeg_std_error(&pub);
    err->error_exit = my_error_exit;
    defaultEmitMessage = err->emit_message;
    err->emit_message = emitMessage;
    message[0] = '\0';
    function = "";
    return err;
}

void JpegErrorManager::my_error_exit(j_common_ptr cinfo) {
    JpegErrorManager* self = of(cinfo);
    (*cinfo->err->format_message)(cinfo, self->message);
    self->function = "my_error_exit";
    // Jumps to the setjmp in the coder's run, which returns a failure.
    std::longjmp(self->jump, 1);
}

void JpegErrorManager::emitMessage(j_common_ptr cinfo, int msgLevel) {
    // A negative level is a warning. A marker hit inside compressed data becomes an error;
    // everything else goes to libjpeg's emitter.
    if (msgLevel < 0 && cinfo->err->msg_code == JWRN_HIT_MARKER) my_error_exit(cinfo);
    of(cinfo)->defaultEmitMessage(cinfo, msgLevel);
}

void JpegErrorManager::fail(j_common_ptr cinfo, const char* function, const char* text) {
    JpegErrorManager* self = of(cinfo);
    // Long texts are cut and always terminated.
    std::strncpy(self->message, text, sizeof self->message - 1);
    self->message[sizeof self->message - 1] = '\0';
    self->function = function;
    std::longjmp(self->jump, 1);
}
