#pragma once

// The plain value types in one include.
#include "stage/base/AffineTransform.h"
#include "stage/base/Color.h"
#include "stage/base/Rect.h"
#include "stage/base/Size.h"
#include "stage/base/Vec2.h"
