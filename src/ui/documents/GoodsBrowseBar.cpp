/*
 * Walks the stored documents of one InvoiceMode and reports, by signal, the key of each document
 * it reaches. The four buttons call step with the matching InvoiceBrowseList member. The number
 * box calls InvoiceBrowse::findByNumber on Enter. Both read through readOrReport and emit nothing
 * when it returns false. setParty, reset and standOn only move the list's position. The window
 * calls standOn when it shows a document some other way, so the next step counts from that
 * document.
 */
#include "GoodsBrowseBar.h"

#include "core/db/DisplayFormat.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/NavigationButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

GoodsBrowseBar::GoodsBrowseBar(const TDataMod& dataModule, const InvoiceMode& mode, QWidget* parent)
    : QGroupBox(parent), m_data(dataModule), m_mode(mode), m_list(dataModule, mode)
{
    setObjectName(u"Navigation"_s);
    // The grid below keeps its paging keys.
    auto* buttons = new NavigationButtons(NavigationButtons::Keys::None);
    connect(buttons, &NavigationButtons::firstClicked, this,
            [this] { step(&InvoiceBrowseList::first); });
    connect(buttons, &NavigationButtons::priorClicked, this,
            [this] { step(&InvoiceBrowseList::previous); });
    connect(buttons, &NavigationButtons::nextClicked, this,
            [this] { step(&InvoiceBrowseList::next); });
    connect(buttons, &NavigationButtons::lastClicked, this,
            [this] { step(&InvoiceBrowseList::last); });
    m_searchNumberBox = new QLineEdit;
    m_searchNumberBox->setObjectName(u"QNum"_s);
    m_searchNumberBox->setMaximumWidth(90);
    m_searchNumberBox->setValidator(DisplayFormat::numberValidator(false, m_searchNumberBox));
    connect(m_searchNumberBox, &QLineEdit::returnPressed, this, &GoodsBrowseBar::goToNumber);

    m_row = new QHBoxLayout(this);
    m_row->addWidget(buttons);
    m_row->addSpacing(12);
    m_row->addWidget(new QLabel(u"رقم الفاتورة"_s));
    m_row->addWidget(m_searchNumberBox);
    m_row->addSpacing(12);
    // The trailing stretch must stay last, because addWidget inserts in front of it.
    m_row->addStretch();
}

void GoodsBrowseBar::addWidget(QWidget* widget)
{
    // count() - 1 is the stretch's index. With the six items built in the constructor, the first
    // added widget goes in at index 5, right after the spacing that follows the number box.
    m_row->insertWidget(m_row->count() - 1, widget);
}

void GoodsBrowseBar::setParty(const QString& party)
{
    m_list.setParty(party);
}

void GoodsBrowseBar::reset()
{
    m_list.reset();
}

void GoodsBrowseBar::standOn(const QString& guid)
{
    ArMessages::readOrReport([&] { m_list.standOn(guid); });
}

// One body serves all four buttons through the member pointer. An empty result means the list
// found nothing to stand on.
void GoodsBrowseBar::step(std::optional<QString> (InvoiceBrowseList::*listStep)())
{
    std::optional<QString> guid;
    if (!ArMessages::readOrReport([&] { guid = (m_list.*listStep)(); }))
        return;
    if (guid)
        emit documentReached(*guid);
    else
        emit listEmpty();
}

void GoodsBrowseBar::goToNumber()
{
    const QString typed = m_searchNumberBox->text().trimmed();
    std::optional<QString> found;
    if (!ArMessages::readOrReport(
            [&] { found = InvoiceBrowse::findByNumber(m_data, m_mode, typed); }))
        return;
    if (found)
        emit documentReached(*found);
    else
        emit numberNotFound(typed);
}
