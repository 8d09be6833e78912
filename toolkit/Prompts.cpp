#include "toolkit/Prompts.h"

#include "toolkit/ScreenPrompts.h"

#include <utility>

namespace {

// The prompts put in use; nullptr while the screen's are.
Prompts*& PromptsSlot() {
    static Prompts* prompts = nullptr;
    return prompts;
}

}  // namespace

Prompts& ActivePrompts() {
    static ScreenPrompts screen;
    Prompts* prompts = PromptsSlot();
    return prompts ? *prompts : screen;
}

Prompts* SetPrompts(Prompts* prompts) {
    return std::exchange(PromptsSlot(), prompts);
}
