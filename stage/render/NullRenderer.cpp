/*
 * Ignores the clear colour and adds one to the count at endFrame().
 */
#include "stage/render/NullRenderer.h"

namespace stage {

void NullRenderer::beginFrame(const Color4B& clear) {
    (void)clear;
}

void NullRenderer::endFrame() {
    ++_frames;
}

}  // namespace stage
