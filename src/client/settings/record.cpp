/*
 * Makes the default record, with its language taken from the system, and holds the special members
 * of Settings and MapsView. A default record is English unless the first preferred language is
 * Portuguese or Spanish.
 */
#include "client/settings/settings.hpp"

#include <cctype>

#include "engine/os/languages.hpp"

// The record's defaults, apart from the plugin, so that the settings file's
// codec builds and runs without the application.
namespace kestrova::client::settings {

MapsView maps_view_default() { return MapsView{}; }

Lang lang_from_tag(std::string_view tag) {
    // Two letters decide, in either case: "PT-br" gives Pt and "es" gives Es, while "de" or a
    // one-letter tag gives En.
    if (tag.size() < 2) return Lang::En;
    const auto lower = [&](std::size_t i) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    };
    if (lower(0) == 'p' && lower(1) == 't') return Lang::Pt;
    if (lower(0) == 'e' && lower(1) == 's') return Lang::Es;
    return Lang::En;
}

Settings default_settings() {
    Settings s;
    const auto langs = engine::os::preferred_languages();
    // With no preferred language the tag is empty, which the length check turns into En.
    s.lang = lang_from_tag(langs.empty() ? std::string_view() : std::string_view(langs.front()));
    return s;
}

Settings::Settings() = default;
Settings::Settings(const Settings&) = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(const Settings&) = default;
Settings& Settings::operator=(Settings&&) noexcept = default;
Settings::~Settings() = default;

MapsView::MapsView() = default;
MapsView::MapsView(const MapsView&) = default;
MapsView::MapsView(MapsView&&) noexcept = default;
MapsView& MapsView::operator=(const MapsView&) = default;
MapsView& MapsView::operator=(MapsView&&) noexcept = default;
MapsView::~MapsView() = default;

}  // namespace kestrova::client::settings
