#pragma once

#include <initializer_list>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QString;

// The boxes of a report's request: dates, the period, ticks.

// A date box as the windows show one: a calendar popup and the short date in Latin digits.
QDateEdit* dateBox(const QString& name);

// A report's period, "من تاريخ" `from` and "الى تاريخ" `to`, then a stretch.
QHBoxLayout* periodRow(QDateEdit* from, QDateEdit* to);

// A tick box named `name`.
QCheckBox* tickBox(const QString& caption, const QString& name);
// The ticks side by side, then a stretch.
QHBoxLayout* tickRow(std::initializer_list<QCheckBox*> ticks);
