#pragma once

#include <QUrl>

#include <functional>

// Hands an address to the desktop (a browser, a help viewer). Injected so that tests
// see the address instead of starting a program. True when the desktop took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// QDesktopServices::openUrl.
UrlOpener DesktopUrlOpener();

// The opener itself when set, else DesktopUrlOpener().
UrlOpener OrDesktop(const UrlOpener& opener);
