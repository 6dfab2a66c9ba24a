/*
 * Describes the UI on screen as JSON for the script driver and turns layout faults into a pass or
 * fail. The dump section and the `expect-layout` command share one path: a widget snapshot taken
 * with the banner canvas test, the areas of the shown banners, then UiAudit::Check on both against
 * the screen size. Nothing is cached here, so each request describes the UI at the moment it is
 * made. RegisterUiDump has to run before either is available to a script.
 */
#include "app/UiDump.h"

#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "sdk/ads/BannerStrip.h"

using nlohmann::json;
using namespace engine;

namespace {

bool IsAdCanvas(const Canvas& canvas) {
    return canvas.GetComponent<sdk::BannerStrip>() != nullptr;
}

json RectJson(const Rect& r) {
    return json::array({r.x, r.y, r.width, r.height});
}

} // namespace

std::vector<UiAudit::Cover> AdCovers() {
    std::vector<UiAudit::Cover> covers;
    for (sdk::BannerStrip* strip : FindObjectsOfType<sdk::BannerStrip>())
        if (strip->shown()) covers.push_back({strip->gameObject()->name, strip->area()});
    return covers;
}

std::vector<UiAudit::Problem> UiLayoutProblems() {
    return UiAudit::Check(UiAudit::Snapshot(IsAdCanvas), AdCovers(), Screen::width(), Screen::height());
}

json UiSection() {
    // One snapshot and one cover list feed both the listing and the check below, so the reported
    // problems refer to the widgets and ads listed beside them.
    const std::vector<UiAudit::Widget> widgets = UiAudit::Snapshot(IsAdCanvas);
    const std::vector<UiAudit::Cover> covers = AdCovers();
    json out;
    out["screen"] = json::array({Screen::width(), Screen::height()});
    json list = json::array();
    for (const UiAudit::Widget& w : widgets) {
        json entry = {{"path", w.path}, {"rect", RectJson(w.rect)}, {"takesInput", w.takesInput}};
        // An empty text widget still gets both keys; a widget without text gets neither, so
        // readers must test for them.
        if (w.hasText || !w.text.empty()) {
            entry["text"] = w.text;
            entry["textFits"] = w.textFits;
        }
        if (w.onCover) entry["ad"] = true;
        list.push_back(std::move(entry));
    }
    out["widgets"] = std::move(list);
    json ads = json::array();
    for (const UiAudit::Cover& c : covers)
        ads.push_back({{"name", c.name}, {"rect", RectJson(c.rect)}});
    out["ads"] = std::move(ads);
    json problems = json::array();
    for (const UiAudit::Problem& p : UiAudit::Check(widgets, covers, Screen::width(), Screen::height()))
        problems.push_back(p.Describe());
    out["problems"] = std::move(problems);
    return out;
}

void RegisterUiDump() {
    ScriptDriver::AddDumpSection("ui", [] { return UiSection(); });
    ScriptDriver::AddCommand("expect-layout", "",
                             "fail unless the screen has no layout fault (a control outside the window, on "
                             "another or under an ad; a text cut)",
                             [](const std::string&, std::string& why) {
                                 // Success means `why` is still empty, so it must arrive empty.
                                 // Two faults read "first; second".
                                 for (const UiAudit::Problem& p : UiLayoutProblems())
                                     why += (why.empty() ? "" : "; ") + p.Describe();
                                 return why.empty();
                             });
}
