/*
 * Plays the respawn as a single sequence: start callback, fade to opaque, middle callback, fade to
 * clear, end callback. The two fades make it last twice animDuration.
 */
#include "actors/RespawnUIScreen.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Sequence.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::UI {

void RespawnUIScreen::Subscribe() {
    if (background) background->Opacity(0.0f);
    if (fineText) fineText->Opacity(0.0f);
}

void RespawnUIScreen::Message(const std::string& text) {
    if (fineText) fineText->Text(text);
}

void RespawnUIScreen::AnimateRespawn(std::function<void()> startCallback, std::function<void()> middleCallback,
                                     std::function<void()> endCallback) {
    // The background carries the sequence: without it nothing plays and none of the callbacks is
    // called.
    if (!background) return;
    background->Opacity(0.0f);
    auto seq = std::make_unique<platform::Sequence>();
    seq->AppendCallback(std::move(startCallback));
    seq->Append(platform::FadeTo(*background, 1.0f, animDuration));
    // Join runs the text's fade alongside the background fade just appended, so it must directly
    // follow it; a second Append would delay the middle callback.
    if (fineText) seq->Join(platform::FadeTo(*fineText, 1.0f, animDuration));
    // Runs once the background is fully opaque, which hides the character's jump.
    seq->AppendCallback(std::move(middleCallback));
    seq->Append(platform::FadeTo(*background, 0.0f, animDuration));
    if (fineText) seq->Join(platform::FadeTo(*fineText, 0.0f, animDuration));
    seq->AppendCallback(std::move(endCallback));
    PlayTween(std::move(seq));
}

void RespawnUIScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(background);
    map.Remap(fineText);
}

}  // namespace Source::Scripts::UI
