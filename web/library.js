// The page's own versions of emscripten's JS functions, linked after emscripten's.
mergeInto(LibraryManager.library, {
  // The drawing buffer's density: the screen's, but at most 2 pixels a CSS pixel. A DPR-3 phone
  // would draw 2.25 times the pixels of 2 for a difference few eyes see at arm's length.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
