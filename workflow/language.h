#pragma once

// Installs the translations of the user's language, ours and Qt's own, for both front
// ends; what is stored in files is never translated. Call once, after the application
// object is made; the translators live as long as the process.
void InstallUserLanguage();
