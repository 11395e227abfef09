/*
 * Finds the key for a login: rows whose name matches without regard to letter case are tried in
 * num order, and the first whose stored hash verifies the trimmed password wins.
 */
#include "UserLogin.h"

#include "PasswordHash.h"
#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"

using namespace Qt::Literals::StringLiterals;

namespace UserLogin {

std::optional<QString> authenticate(TDataMod& data, const QString& name, const QString& password)
{
    DbQuery candidates = data.query(
        u"select guid,password from users where lower(username)=lower(?) order by num"_s);
    candidates.bind(name).exec();
    while (candidates.next())
        if (PasswordHash::verify(candidates.text(1), password.trimmed()))
            return candidates.guid(0);
    return std::nullopt;
}

} // namespace UserLogin
