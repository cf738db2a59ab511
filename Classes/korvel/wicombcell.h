#pragma once

namespace korvel {

// Where one counted symbol sits: its position in its reel's symbols and its column.
struct wicombcell {
    int row = 0;
    int col = 0;
};

}  // namespace korvel
