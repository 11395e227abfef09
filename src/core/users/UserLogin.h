#pragma once

#include <QString>
#include <optional>

class TDataMod;

namespace UserLogin {

// The key of the user with this name (letter case and surrounding blanks ignored) and password
// (surrounding blanks ignored); when several match, the first in user order wins.
std::optional<QString> authenticate(TDataMod& data, const QString& name, const QString& password);

} // namespace UserLogin
