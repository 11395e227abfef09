#pragma once

#include "PaymentsFixture.h"
#include "core/documents/InvoiceMode.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/Permissions.h"
#include "ui/documents/URec.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

// An entry of the invoice window's reports button, the permission flag it needs and the window it
// opens.
struct InvoiceReportCase
{
    QString entry;
    int flag;
    const char* window;
};

// Each entry is enabled only with its flag, and then opens exactly its window.
inline void expectInvoiceReportsOpen(TDataMod& data, const QString& home,
                                     const QList<InvoiceReportCase>& cases)
{
    ProgramGlobals globals;
    for (const InvoiceReportCase& c : cases) {
        SCOPED_TRACE(c.window);
        for (bool allowed : {false, true}) {
            UserFlags flags;
            flags.set(c.flag, allowed);
            TRecForm invoice(data, HomeFolder(home), globals, flags, InvoiceMode::sale());
            QAction* report = nullptr;
            for (QAction* action :
                 invoice.findChild<QToolButton*>(QStringLiteral("Reports"))->menu()->actions())
                if (action->objectName() == c.entry)
                    report = action;
            ASSERT_TRUE(report);
            EXPECT_EQ(report->isEnabled(), allowed);
            if (allowed) {
                EXPECT_EQ(windowsOpenedBy(report), QStringList{QString::fromLatin1(c.window)});
            }
        }
    }
}
