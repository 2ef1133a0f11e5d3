// The GLES2 functions, for the renderer's own files only: nothing else on the desktop talks to GL.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <functional>

namespace desktop {

/// Makes the window's GL context current before any GL call, since two games may share a process.
using MakeCurrent = std::function<void()>;

} // namespace desktop
