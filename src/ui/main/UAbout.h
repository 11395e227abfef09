#pragma once

#include <QDialog>
#include <functional>

class QAction;

// The about box. Its own menu bar also reaches two service windows: database maintenance
// (Ctrl+Alt+M, on a menu kept out of sight) and data transfer ("ملف2", Ctrl+Alt+A). Both are
// offered only to a user who may manage users, and only once the window exists (`open` set).
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    struct ServiceWindow
    {
        bool allowed = false;
        std::function<void()> open;
    };

    TAboutBox(const ServiceWindow& maintenance, const ServiceWindow& dataTransfer,
              QWidget* parent = nullptr);

private:
    QAction* serviceAction(const QString& name, const QString& caption,
                           const QKeySequence& shortcut, const ServiceWindow& window);
};
