#pragma once

class QDialog;
class QLayout;
class QScrollArea;

// Tall windows on small screens (a 1366×768 laptop): the fields scroll, the buttons stay in view.
namespace ScreenFit {

// A frameless scroll area holding `content`.
QScrollArea* scrolling(QLayout* content);

// Shrinks the window to the screen's free area when its natural size does not fit.
void limitToScreen(QDialog* window);

} // namespace ScreenFit
