#pragma once

#include <QString>

// The one rule for "this machine" that every HTTP client uses before it speaks plain HTTP (local
// test servers): a literal loopback address (127.0.0.0/8, ::1, also written as an IPv4-mapped
// IPv6 address) or the name "localhost" in any case. Any other name is not trusted, however it
// resolves.
namespace LoopbackHost {

bool isLoopback(const QString &host);

} // namespace LoopbackHost
