/*
 * Rebuilds a recalled spin's reels as a node that takes no further input. The registered look must
 * be set before create, because init asks it to fill the engine, the presentation record and the
 * sheet name. Init then settles how symbols are drawn, from the sheet or as code boxes, and adds
 * backdrop, symbols and paying lines in that order. Every position is worked out from the filled
 * record, so nothing may be placed before the look has run.
 */
#include "dialogs/history/HistoryWindow.h"

#include "korvel/view/PaylineRollDown.h"
#include "korvel/view/SymbolView.h"
#include "stage/base/Create.h"
#include "stage/platform/FileUtils.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/SpriteFrameCache.h"

namespace {

const stage::Color4B kReelsBackground(12, 10, 28, 230);
const korvel::wwMachineConf::rgb kCodeBox{205, 205, 215};

// Held in a function so it is built on first use, whatever order static objects start in. It is
// empty until setMachineLook runs, and init tests for that.
HistoryWindow::MachineLook& machineLook() {
    static HistoryWindow::MachineLook look;
    return look;
}

}  // namespace

void HistoryWindow::setMachineLook(MachineLook look) {
    machineLook() = std::move(look);
}

HistoryWindow* HistoryWindow::create(const HistorySpin& spin) {
    return stage::makeAutoreleased(new HistoryWindow(spin), &HistoryWindow::init);
}

bool HistoryWindow::init() {
    if (!stage::Node::init()) return false;
    std::string sheet;
    if (!machineLook() || !machineLook()(_spin.machine, &_engine, &_conf, &sheet)) return false;
    // The cells are matched against this list, so it must be filled before the debug colours and
    // _addSymbols use it.
    _conf.symbols = _engine.spinner.all_symbols;
    if (stage::FileUtils::getInstance().fullPathForFilename(sheet).empty()) {
        // The machine's art package is not installed: each cell shows its symbol's code in a box.
        _conf.debug = _conf.debug_codes = _conf.debug_colors = true;
        for (const korvel::symbol& s : _conf.symbols) _conf.payline_colors[s.code] = kCodeBox;
    } else {
        stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    stage::LayerColor* reels = stage::LayerColor::create(kReelsBackground, width(), height());
    reels->setPosition(left(), bottom());
    addChild(reels);
    _addSymbols();
    _addLines();
    return true;
}

float HistoryWindow::left() const {
    return _conf.position.x;
}

float HistoryWindow::bottom() const {
    return _conf.position.y;
}

// The gaps lie only between columns: 5 columns of 200 with a spacing of 10 give 5 * 200 + 4 * 10 =
// 1040.
float HistoryWindow::width() const {
    return static_cast<float>(_conf.cols) * _conf.reel_size.width +
           static_cast<float>(_conf.cols - 1) * _conf.spacing;
}

float HistoryWindow::height() const {
    return _conf.reel_size.height;
}

// Each column from the top: a symbol covers as many cells as it is high, all with its code.
void HistoryWindow::_addSymbols() {
    const float w = _conf.reel_size.width;
    const float c = _conf.cell_height();
    for (size_t col = 0; col < _spin.window.size(); ++col) {
        const std::vector<int>& cells = _spin.window[col];
        for (size_t row = 0; row < cells.size();) {
            korvel::symbol kind;
            kind.pc = 1;
            for (const korvel::symbol& known : _conf.symbols) {
                if (known.code == cells[row]) kind = known;
            }
            // A height below 1 counts as 1, since the row loop moves on by this amount and would
            // otherwise never end.
            const int pc = kind.pc > 0 ? kind.pc : 1;
            // A negative or unknown code draws nothing and leaves one empty cell.
            if (cells[row] >= 0 && kind.code == cells[row]) {
                korvel::SymbolView* view = korvel::SymbolView::create();
                view->setSymbol(kind, _conf);
                // The view is placed by its middle. A symbol 3 cells high at row 0, with cells of
                // 100, sits 150 below the top of the reels, and the next symbol is read from row
                // 3.
                view->setPosition(_conf.position.x + w / 2 + static_cast<float>(col) * (w + _conf.spacing),
                                  _conf.position.y + _conf.reel_size.height -
                                      (static_cast<float>(row) + static_cast<float>(pc) / 2) * c);
                addChild(view);
            }
            row += static_cast<size_t>(pc);
        }
    }
}

void HistoryWindow::_addLines() {
    const std::vector<std::vector<int>>& paylines = _engine.parser.paylines;
    for (const PaidLine& paid : _spin.paidLines) {
        // A line the engine does not have is skipped, so getLines can be shorter than the spin's
        // paid lines.
        if (paid.line < 0 || static_cast<size_t>(paid.line) >= paylines.size()) continue;
        korvel::wwPayline line;
        line.indexs = paylines[static_cast<size_t>(paid.line)];
        // The colour is packed as red, green, blue from the high byte down, and each cast keeps
        // the low 8 bits: 0xFF8000 gives 255, 128, 0.
        line.color.r = static_cast<uint8_t>(paid.color >> 16);
        line.color.g = static_cast<uint8_t>(paid.color >> 8);
        line.color.b = static_cast<uint8_t>(paid.color);
        PaylineRollDown* layer = PaylineRollDown::create();
        layer->prepare(_conf);
        addChild(layer);
        layer->display(line);
        _lines.push_back(line);
    }
}
