#pragma once

#include <QString>

// Keeps the event loop running (timers, sockets, repaints) until `ms` milliseconds have passed.
void WaitWithMessages(int ms);

// The first IPv4 address of the host as dotted text ("127.0.0.1"); empty when it cannot be resolved.
// Blocks while the name is looked up.
QString HostToIPv4(const QString& host);
