#pragma once

#include <functional>

namespace platform {

// Calls `frame` once per displayed frame until it returns false, then `atEnd` once. A desktop
// loop runs it in a plain loop (the frame paces itself) and returns after `atEnd`. A browser page
// must hand control back between frames: there the page's animation-frame callback calls it and
// this returns at once; `whenHidden` runs whenever the page is hidden or left (another tab, the
// browser closing, a reload), when no frame may come again, so the game can save.
void runFrameLoop(std::function<bool()> frame, std::function<void()> atEnd,
                  std::function<void()> whenHidden = {});

// True where the display paces frames for us and a frame must never wait (the browser).
bool framesPacedByHost();

// Tells the host that the first frame is on screen (the page hides its loading bar and notes
// the time); nothing natively.
void firstFrameShown();

}  // namespace platform
