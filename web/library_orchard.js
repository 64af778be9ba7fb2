// Linked into orchard.js (--js-library). SDL sizes the canvas's backing store
// at the page's size times this ratio; here it is the screen's pixel density,
// but no more than keeps the canvas's long side at Module.orchardLongestSide
// pixels (1920 by default, sharp on a phone), so a dense phone does not draw
// three times the pixels a picture of that size needs. The page's style
// scales the canvas to its place.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = Module['canvas'];
    if (canvas && canvas.getBoundingClientRect) {
      var box = canvas.getBoundingClientRect();
      var longest = Math.max(box.width, box.height);
      if (longest > 0) ratio = Math.min(ratio, (Module['orchardLongestSide'] || 1920) / longest);
    }
    return ratio;
  },
});
