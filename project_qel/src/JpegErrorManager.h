// JpegErrorManager: libjpeg's standard error manager whose error exit, instead of ending the
// process, keeps libjpeg's formatted message and jumps back to the coder that set it up. The
// coder then reports the message through the error manager, or hands it to its caller.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr pub;            // first, so libjpeg's err pointer is also ours
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    const char* function = "";     // the function to report the failure under

    // Standard error routines with our exit; returns what goes into cinfo.err.
    jpeg_error_mgr* install();

    static JpegErrorManager* of(j_common_ptr cinfo) { return reinterpret_cast<JpegErrorManager*>(cinfo->err); }
    // Ends the current coding with our own message, as libjpeg's errors do.
    [[noreturn]] static void fail(j_common_ptr cinfo, const char* function, const char* message);

private:
    [[noreturn]] static void my_error_exit(j_common_ptr cinfo);
    // Warnings and traces as libjpeg has them, except that compressed data cut short by a marker
    // ends the coding like an error: libjpeg would go on with blank data for as many rows as the
    // header claims, minutes and gigabytes for a damaged header of a few bytes.
    static void emitMessage(j_common_ptr cinfo, int msgLevel);

    void (*defaultEmitMessage)(j_common_ptr, int) = nullptr;
};
