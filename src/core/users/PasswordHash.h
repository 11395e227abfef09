#pragma once

#include <QString>

// Passwords are stored as salted argon2id hashes; the clear text is never stored or shown back.
namespace PasswordHash {

QString hash(const QString& password);
bool verify(const QString& storedHash, const QString& password);

} // namespace PasswordHash
