// An offscreen GLES2 context on Mesa's surfaceless EGL, for the tests that draw through the GLES2
// renderer.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

namespace egltest {

// One display and context for the whole program; a pixel buffer of each frame size to draw into.
class Context {
public:
    // The constructor is private, so this is the way to the one context. It is set up on the first
    // call; a setup that failed is not tried again, and ok() stays false for the rest of the run.
    static Context& get() {
        static Context c;
        return c;
    }
    bool ok() const { return context_ != EGL_NO_CONTEXT; }
    const std::string& problem() const { return problem_; }
    // Makes a w x h pixel buffer current; false when it cannot.
    bool use(int w, int h) {
        if (!ok()) return false;
        if (w != w_ || h != h_) {
            // Unbinds first, as EGL puts off destroying a surface for as long as it is current.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
            const EGLint attrs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
            surface_ = eglCreatePbufferSurface(display_, config_, attrs);
            // Stored even when no buffer could be made: asking for that size again returns false
            // at once, while another size makes a new attempt.
            w_ = w;
            h_ = h;
        }
        return surface_ != EGL_NO_SURFACE && eglMakeCurrent(display_, surface_, surface_, context_);
    }

private:
    Context() {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // The way in where the extension's function is absent or gave no display.
        if (display_ == EGL_NO_DISPLAY) display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            problem_ = "no EGL display";
            return;
        }
        const EGLint attrs[] = {EGL_SURFACE_TYPE,
                                EGL_PBUFFER_BIT,
                                EGL_RENDERABLE_TYPE,
                                EGL_OPENGL_ES2_BIT,
                                EGL_RED_SIZE,
                                8,
                                EGL_GREEN_SIZE,
                                8,
                                EGL_BLUE_SIZE,
                                8,
                                EGL_ALPHA_SIZE,
                                8,
                                EGL_NONE};
        EGLint n = 0;
        // The call can succeed with no match at all, so n is tested as well.
        if (!eglChooseConfig(display_, attrs, &config_, 1, &n) || n < 1) {
            problem_ = "no EGL configuration for GLES2 pixel buffers";
            return;
        }
        // eglCreateContext() makes a context for the bound API, so the binding comes first.
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint ctx[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, ctx);
        if (context_ == EGL_NO_CONTEXT) problem_ = "cannot make a GLES2 context";
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    // The size surface_ was last asked for; 0 x 0 at the start, so the first real size makes a
    // buffer.
    int w_ = 0, h_ = 0;
    std::string problem_;
};

}  // namespace egltest
