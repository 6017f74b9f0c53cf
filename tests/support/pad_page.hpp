#pragma once
// The phone's pad page as our relay serves it, wrapped for a headless
// browser: the page's own style and script, then, for a test, a script of
// presses and a hidden picture whose late answer holds the page's load
// (and with it the browser's dump or picture) while the page plays.

#include <string>

namespace kestrova::testing {

inline std::string pad_page_for_browser(const std::string& harness_src, const std::string& hold_src) {
    std::string page =
        "<!doctype html><html><head><meta charset='utf-8'>"
        "<meta name='viewport' content='width=device-width, initial-scale=1'>"
        "<link rel='stylesheet' href='/c/pad.css'></head><body><main id='screen'></main>"
        "<script src='/c/pad.js'></script>";
    if (!harness_src.empty()) page += "<script src='" + harness_src + "'></script>";
    return page + "<img src='" + hold_src + "' style='display:none'></body></html>";
}

}  // namespace kestrova::testing
