#pragma once

#include <functional>

class QDialog;
class QLayout;

// The shape every small settings window shares: its fields, then "حفظ" and "خروج".
namespace SettingsDialog {

void arrange(QDialog* dialog, QLayout* fields, const std::function<void()>& save);

} // namespace SettingsDialog
