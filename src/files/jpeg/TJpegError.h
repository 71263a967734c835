#pragma once
// libjpeg's error handling for code that must survive a damaged picture:
// a fatal error jumps back to the caller's setjmp with the library's
// message instead of ending the process, and warnings stay silent (a file
// cut short still gives what it holds). Plain C++, shared with the reference
// service.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct TJpegError
{
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX] = "";

    // Installs this error handler on a decompress or compress object.
    jpeg_error_mgr* Install()
    {
        jpeg_std_error(&Manager);
        Manager.error_exit = &ErrorExit;
        Manager.output_message = &NoOutput;
        return &Manager;
    }

private:
    static void ErrorExit(j_common_ptr info)
    {
        auto* self = reinterpret_cast<TJpegError*>(info->err);
        info->err->format_message(info, self->Message);
        std::longjmp(self->Jump, 1);
    }
    static void NoOutput(j_common_ptr) {}
};
