/*
 * Builds a framed panel whose tool row holds the caption, a stretch, refresh and close, above a
 * read-only table with single-row selection backed by a TextTableModel. Close only hides the
 * panel. Refresh only re-emits refreshRequested, so the owner must reload the model itself. The
 * tool row stays reachable so callers can insert their own filters into it.
 */
#include "AlertPanel.h"

#include "ui/kit/TextTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

AlertPanel::AlertPanel(const QString& objectName, const QString& caption,
                       const QStringList& headers, QWidget* parent)
    : QFrame(parent), m_model(new TextTableModel(headers, this)), m_grid(new QTableView)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* title = new QLabel(caption);
    title->setStyleSheet(u"font-weight: bold;"_s);
    auto* close = new QToolButton;
    close->setText(u"X"_s);
    // Child names are built from the panel's name, so "Alert" gives "AlertClose" and
    // "AlertRefresh", and two panels with different names get different child names.
    close->setObjectName(objectName + u"Close"_s);
    auto* refresh = new QToolButton;
    refresh->setText(u"تحديث"_s);
    refresh->setObjectName(objectName + u"Refresh"_s);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    connect(refresh, &QToolButton::clicked, this, &AlertPanel::refreshRequested);

    m_toolRow = new QHBoxLayout;
    m_toolRow->addWidget(title);
    m_toolRow->addStretch();
    m_toolRow->addWidget(refresh);
    m_toolRow->addWidget(close);

    m_grid->setModel(m_model);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(m_toolRow);
    layout->addWidget(m_grid);
}
