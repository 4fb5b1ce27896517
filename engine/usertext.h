#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Sentences the core composes for the user. The core links no Qt, so a front end hands it
// a translator; without one the English source is used. lupdate finds the texts through
// the alias -tr-function-alias translate+=UserText, so a call reads like
// QCoreApplication::translate: UserText(context, source[, disambiguation, n]).
// lupdate loses a call whose arguments hold a template argument (static_cast<int>(n)):
// pass the count in a variable.
using FnTranslateText = std::string (*)(const char* pszContext, const char* pszSource,
                                        const char* pszDisambiguation, int n);

// Set once at start, before any thread composes a message.
void SetTextTranslator(FnTranslateText pfnTranslate);

// The translation of pszSource; with n >= 0 its plural form, with "%n" replaced by n.
std::string UserText(const char* pszContext, const char* pszSource,
                     const char* pszDisambiguation = nullptr, int n = -1);

// strPattern with %1 ... %9 replaced by the arguments in one pass, so an argument (a file
// name) that holds "%1" is taken as it is.
std::string FillText(std::string_view strPattern, std::initializer_list<std::string_view> args);
