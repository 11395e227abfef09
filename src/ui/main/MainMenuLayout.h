#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The main window's menus as data: names, captions, shortcuts, and what is hidden by design.
namespace MainMenuLayout {

// The modules whose menus a pharmacy keeps hidden unless the installation turns them on.
enum class Module
{
    Pharmacy,
    Repair,
    Restaurant,
    Manufacturing
};

struct Item
{
    QString name;
    QString caption;
    bool hidden = false;
    QKeySequence shortcut = {};
    QList<Item> children = {};
};

struct Menu
{
    QString name;
    QString caption;
    Module module = Module::Pharmacy;
    QList<Item> items;
};

const QList<Menu>& menus();

// A button that does exactly what a menu item does.
struct Button
{
    QString name;
    QString caption;
    QString action;
};

// The bar of quick buttons at the top.
const QList<Button>& quickButtons();
// The row of large shortcut buttons at the bottom.
const QList<Button>& shortcutButtons();

} // namespace MainMenuLayout
