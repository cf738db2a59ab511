/*
 * Forwards translated window input to the objects that act on it. Touches are converted from
 * window units to design points and go to the director's event dispatcher with their id unchanged,
 * as does the back key. Visibility, memory and surface events go to the application, and size
 * changes to the view.
 */
#include "stage/app/DirectorInput.h"

#include "stage/app/Application.h"
#include "stage/app/View.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"

namespace stage {
namespace {

// Window units (y down) to design points (y up).
Vec2 toDesign(float x, float y) {
    // Two steps: the view scales window units to frame pixels, then the director maps those to
    // design points. Without a view the input is taken as frame pixels already.
    View* view = View::getInstance();
    Vec2 frame = view ? view->windowToFrame(x, y) : Vec2(x, y);
    return Director::getInstance()->convertToGL(frame);
}

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace

void DirectorInput::touchBegan(int id, float x, float y) {
    dispatcher()->handleTouchesBegin(id, toDesign(x, y));
}

void DirectorInput::touchMoved(int id, float x, float y) {
    dispatcher()->handleTouchesMove(id, toDesign(x, y));
}

void DirectorInput::touchEnded(int id, float x, float y) {
    dispatcher()->handleTouchesEnd(id, toDesign(x, y));
}

void DirectorInput::touchCancelled(int id, float x, float y) {
    dispatcher()->handleTouchesCancel(id, toDesign(x, y));
}

void DirectorInput::backKey(bool pressed) {
    dispatcher()->handleKey(EventKeyboard::KeyCode::KEY_BACK, pressed);
}

void DirectorInput::frameResized(int /*width*/, int /*height*/) {
    // The event gives window units; the view reads the pixels from the renderer.
    if (View* view = View::getInstance()) view->windowResized();
}

void DirectorInput::enteredBackground() {
    _application->enterBackground();
}

void DirectorInput::enteredForeground() {
    _application->enterForeground();
}

void DirectorInput::lowMemory() {
    _application->lowMemory();
}

// A device reset arrives as one event, so both halves run here: losing drops the old renderer,
// restoring makes a new one and reloads textures. If no renderer can be made, the application
// stays in the lost state.
void DirectorInput::surfaceReset() {
    _application->loseSurface();
    _application->restoreSurface();
}

void DirectorInput::quitRequested() {
    Director::getInstance()->end();
}

}  // namespace stage
