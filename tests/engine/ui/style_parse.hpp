/*
 * Turns an inline style string into fields of a Node. parse_style cuts the text at semicolons and
 * each declaration at its first colon, picks the field by property name and hands the value to
 * length, number or sides, while keywords are matched on the spot. The helpers work on views into
 * the caller's text, so that text must outlive the views. Declarations apply in the order written,
 * so a later one overrides an earlier one.
 */
#pragma once
// Reads the inline styles of the browser fixtures into Node styles: the few
// declarations the fixtures use, written as a browser accepts them.

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/node.hpp"

namespace kestrova::engine::ui::testing {

// Strips spaces and tabs only; a line break stays part of the text. A string of nothing but blanks
// comes back empty.
inline std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits at spaces, and runs of them count as one: "4px  8px " gives "4px" and "8px". The results
// point into s and own nothing.
inline std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        // After trailing spaces both indexes stand at the end, and this check keeps an empty word
        // out of the list.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// from_chars leaves v alone when it finds no number, so such text gives 0. It stops at the first
// character that does not fit and needs no terminating zero, which a view does not promise.
inline float number(std::string_view s) {
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

inline Val length(std::string_view s) {
    if (s == "auto") return auto_val;
    // The unit is cut off before the number is read: "12px" gives px(12), and "50%" below gives
    // percent(50).
    if (s.ends_with("px")) return px(number(s.substr(0, s.size() - 2)));
    if (s.ends_with("%")) return percent(number(s.substr(0, s.size() - 1)));
    return px(number(s));  // a bare 0
}

// 1 to 4 values: top, right, bottom, left as on the web.
inline UiRect sides(std::string_view s) {
    // UiRect is filled in the order left, right, top, bottom, unlike the order of the text. "1px
    // 2px 3px 4px" therefore becomes left 4, right 2, top 1, bottom 3.
    auto w = words(s);
    std::vector<Val> v;
    for (auto x : w) v.push_back(length(x));
    UiRect r;
    switch (v.size()) {
        case 1: r = UiRect::all(v[0]); break;
        // Two values are vertical, then horizontal: "4px 8px" gives 8 left and right, 4 top and
        // bottom.
        case 2: r = {v[1], v[1], v[0], v[0]}; break;
        // With three values the second serves both left and right.
        case 3: r = {v[1], v[1], v[0], v[2]}; break;
        case 4: r = {v[3], v[1], v[0], v[2]}; break;
        // No values, or more than four, leave the rect at its defaults.
        default: break;
    }
    return r;
}

// Returns false on a declaration it does not know, so a fixture never
// silently tests less than it says.
inline bool parse_style(std::string_view text, Node& n, std::string& unknown) {
    while (!text.empty()) {
        const size_t semi = text.find(';');
        // Without a semicolon semi is npos, and substr then takes all the text that is left.
        std::string_view decl = trim(text.substr(0, semi));
        // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the same
        // text again and the loop would never end.
        text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
        // Skips the empty piece between two semicolons or a blank one after the last.
        if (decl.empty()) continue;
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos) {
            // Copied into a string, so the caller can report it after the parsed text is gone.
            // Declarations before this one have already been written to n.
            unknown = std::string(decl);
            return false;
        }
        const std::string_view k = trim(decl.substr(0, colon));
        const std::string_view v = trim(decl.substr(colon + 1));
        // Property names are compared exactly, in lower case. Shorthands such as margin write all
        // four sides, so "margin: 4px; margin-left: 0" ends with left 0, while the reverse order
        // ends with 4.
        if (k == "width") n.width = length(v);
        else if (k == "height") n.height = length(v);
        else if (k == "min-width") n.min_width = length(v);
        else if (k == "min-height") n.min_height = length(v);
        else if (k == "max-width") n.max_width = length(v);
        else if (k == "max-height") n.max_height = length(v);
        else if (k == "left") n.left = length(v);
        else if (k == "right") n.right = length(v);
        else if (k == "top") n.top = length(v);
        else if (k == "bottom") n.bottom = length(v);
        else if (k == "margin") n.margin = sides(v);
        else if (k == "margin-left") n.margin.left = length(v);
        else if (k == "margin-right") n.margin.right = length(v);
        else if (k == "margin-top") n.margin.top = length(v);
        else if (k == "margin-bottom") n.margin.bottom = length(v);
        else if (k == "padding") n.padding = sides(v);
        else if (k == "padding-left") n.padding.left = length(v);
        else if (k == "padding-right") n.padding.right = length(v);
        else if (k == "padding-top") n.padding.top = length(v);
        else if (k == "padding-bottom") n.padding.bottom = length(v);
        else if (k == "border-width") n.border = sides(v);
        else if (k == "column-gap") n.column_gap = length(v);
        else if (k == "row-gap") n.row_gap = length(v);
        else if (k == "gap") n.row_gap = n.column_gap = length(v);
        else if (k == "flex-grow") n.flex_grow = number(v);
        else if (k == "flex-shrink") n.flex_shrink = number(v);
        else if (k == "flex-basis") n.flex_basis = length(v);
        else if (k == "flex") {
            auto w = words(v);
            // Only the form with grow, shrink and basis is read, as in "flex: 1 1 0". Shorter
            // forms, whose missing parts a browser fills in by its own rules, are reported as
            // unknown.
            if (w.size() != 3) {
                unknown = std::string(decl);
                return false;
            }
            n.flex_grow = number(w[0]);
            n.flex_shrink = number(w[1]);
            n.flex_basis = length(w[2]);
        } else if (k == "position") {
            // In this and the other keyword properties, the last branch of the chain takes every
            // value not named before it.
            n.position_type = v == "absolute" ? PositionType::Absolute : PositionType::Relative;
        } else if (k == "display") {
            n.display = v == "none" ? Display::None : Display::Flex;
        } else if (k == "overflow") {
            n.overflow = v == "hidden" ? Overflow::clip() : Overflow{};
        } else if (k == "flex-direction") {
            n.flex_direction = v == "column"           ? FlexDirection::Column
                               : v == "row-reverse"    ? FlexDirection::RowReverse
                               : v == "column-reverse" ? FlexDirection::ColumnReverse
                                                       : FlexDirection::Row;
        } else if (k == "flex-wrap") {
            n.flex_wrap = v == "wrap" ? FlexWrap::Wrap : v == "wrap-reverse" ? FlexWrap::WrapReverse : FlexWrap::NoWrap;
        } else if (k == "justify-content") {
            n.justify_content = v == "flex-end"        ? JustifyContent::End
                                : v == "center"        ? JustifyContent::Center
                                : v == "space-between" ? JustifyContent::SpaceBetween
                                : v == "space-around"  ? JustifyContent::SpaceAround
                                : v == "space-evenly"  ? JustifyContent::SpaceEvenly
                                                       : JustifyContent::Start;
        } else if (k == "align-items") {
            // The last branch is stretch, which is also what a browser uses when nothing is set.
            n.align_items = v == "flex-start" ? AlignItems::Start
                            : v == "flex-end" ? AlignItems::End
                            : v == "center"   ? AlignItems::Center
                                              : AlignItems::Stretch;
        } else if (k == "align-self") {
            // Unlike align-items, stretch has to be named here, because the last branch is auto,
            // which defers to the parent's align-items.
            n.align_self = v == "flex-start" ? AlignSelf::Start
                           : v == "flex-end" ? AlignSelf::End
                           : v == "center"   ? AlignSelf::Center
                           : v == "stretch"  ? AlignSelf::Stretch
                                             : AlignSelf::Auto;
        } else if (k == "align-content") {
            n.align_content = v == "flex-start"      ? AlignContent::Start
                              : v == "flex-end"      ? AlignContent::End
                              : v == "center"        ? AlignContent::Center
                              : v == "space-between" ? AlignContent::SpaceBetween
                              : v == "space-around"  ? AlignContent::SpaceAround
                              : v == "space-evenly"  ? AlignContent::SpaceEvenly
                                                     : AlignContent::Stretch;
        } else {
            unknown = std::string(decl);
            return false;
        }
    }
    // Reached only when every declaration had a known property; an empty style also ends here,
    // with n unchanged.
    return true;
}

}  // namespace kestrova::engine::ui::testing
