#pragma once

#include "core/documents/InvoiceLookups.h"

#include <QFrame>
#include <QList>

class QPushButton;

// The quick-access panel ("الوصول السريع") of the invoice window: one button per item kept for
// it, laid out in as many columns as the panel's width holds.
class InvoiceQuickPanel : public QFrame
{
    Q_OBJECT

public:
    explicit InvoiceQuickPanel(QWidget* parent = nullptr);

    void setButtons(const QList<QuickButton>& buttons);
    bool isFilled() const { return m_filled; }

signals:
    void itemChosen(const QString& itemGuid);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    QList<QPushButton*> m_buttons;
    bool m_filled = false;
};
