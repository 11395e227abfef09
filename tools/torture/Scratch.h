#pragma once

struct Site;

// Copies of a site's database. No program may have a session on either site meanwhile: the
// caller closes its own connections and ends those of killed programs first (endSessions).
namespace Scratch {

// Makes `to` hold what `from` holds, replacing what it held. The embedded database is copied
// with its write-ahead log; a server database is created with `from` as its template.
void copy(const Site& from, const Site& to);

// Removes the site's database: the embedded files, or the server database.
void remove(const Site& site);

// Ends the sessions the server still runs for killed programs on the site's database and waits
// until they are gone, so that what the database holds no longer changes; nothing to do on the
// embedded engine, where a killed program leaves no one behind.
void endSessions(const Site& site);

} // namespace Scratch
