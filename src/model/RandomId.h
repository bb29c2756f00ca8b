#pragma once

#include <QUuid>

// Fresh random (version 4) UUIDs for topics, edges, relationships and regions.
namespace RandomId {

// Drawn from Qt's securely seeded global generator: about twenty times faster than
// QUuid::createUuid, which asks the system for entropy on every call, so importing or pasting
// thousands of topics isn't dominated by making their ids.
QUuid make();

} // namespace RandomId
