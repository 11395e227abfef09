#pragma once

#include <QString>

// Keys travel as 38-character upper-case text in braces: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
namespace Guid {

inline const QString Null = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

QString create();
// Trimmed, upper-cased, braced form of a key text; an empty text stays empty.
QString normalize(const QString& text);
bool isValid(const QString& text);
// True for an empty text and for the null key: "no reference".
bool isNone(const QString& text);

} // namespace Guid

// Fixed keys stored in Au00.cguid in place of a real party.
namespace PseudoParty {
inline const QString OpeningStock = Guid::Null;
inline const QString SaleReturn = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
inline const QString PurchaseReturn = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
inline const QString Restaurant = QStringLiteral("{00000000-0000-0000-0000-000000000111}");
} // namespace PseudoParty
