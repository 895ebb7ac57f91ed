// An upgrades window on its own canvas, as the level lays it out: the panel and one row per
// type, each with its price, buy button and max mark (and the level slider on rows that have
// one). The player's window adds its close button.
#pragma once

#include <initializer_list>
#include <string>

#include "model/Enums.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "support/PlayerFixture.h"

namespace test {

template <class TScreen>
TScreen& BuildUpgradesWindow(PlayerFixture& f, const std::string& name, float animDuration,
                             std::initializer_list<typename TScreen::Type> types) {
    auto& root = f.Widget(name, f.MakeCanvas());
    auto& content = f.Widget("Content", root);
    auto& panel = f.Widget("Window", content);
    auto& window = root.template AddComponent<TScreen>();  // takes its first child
    window.upgradesWindow = &panel;
    window.animDuration = animDuration;
    for (const auto type : types) {
        const std::string label = Source::Scripts::ToString(type);
        auto& row = f.Widget("Row." + label, panel);
        auto& r = row.template AddComponent<typename TScreen::Row>();
        r.Type(type);
        if constexpr (requires { r.ProgressSlider(); })
            r.ProgressSlider(&f.Widget(label + ".Slider", row).template AddComponent<platform::UISlider>(0.0f, 10.0f));
        r.PriceText(&f.Widget(label + ".Price", row).template AddComponent<platform::UIText>());
        r.Button(&f.Widget(label + ".Buy", row).template AddComponent<platform::UIButton>());
        r.MaxObject(&f.Widget(label + ".Max", row));
        window.upgradeComponents.push_back(&r);
    }
    return window;
}

}  // namespace test
