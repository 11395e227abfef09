#pragma once

#include <QFrame>

class QHBoxLayout;
class QTableView;
class TextTableModel;

// A small panel of the main window: a caption, "X" to hide it, a refresh button and a list.
class AlertPanel : public QFrame
{
    Q_OBJECT

public:
    AlertPanel(const QString& objectName, const QString& caption, const QStringList& headers,
               QWidget* parent = nullptr);

    TextTableModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    // Room for extra filters beside the refresh button.
    QHBoxLayout* toolRow() const { return m_toolRow; }

signals:
    void refreshRequested();

private:
    TextTableModel* m_model;
    QTableView* m_grid;
    QHBoxLayout* m_toolRow;
};
