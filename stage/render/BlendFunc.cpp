/*
 * Gives the shared blend presets their source and destination factors; SdlRenderer compares
 * against three of them to choose SDL's built-in modes.
 */
#include "stage/render/BlendFunc.h"

namespace stage {

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {ONE, ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {SRC_ALPHA, ONE};
const BlendFunc BlendFunc::ONE_ONE = {ONE, ONE};
const BlendFunc BlendFunc::DISABLE = {ONE, ZERO};

}  // namespace stage
