/*
 * Turns the argument vector into a filled CCliOptions, or into a message saying why the command
 * line is refused. Qt's parser splits the arguments; the code then copies each option over,
 * checking values as it goes, and afterwards tests which options may stand together. Help and
 * version print at once and return before those checks. The first problem found ends the parse
 * with Usage, and options may then be partly filled, so its contents count only after Run.
 */
#include "cli/options.h"

#include "cli/output.h"
#include "engine/criteriafields.h"
#include "filelist/sort.h"
#include "ops/renamerun.h"
#include "persist/ini.h"
#include "version/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace
{

// Undoes the fromLatin1 in ParseCommandLine. Latin-1 maps each byte to the character of the same
// number and back: byte 0xE9 becomes U+00E9 and returns as 0xE9. File names that are not valid
// UTF-8 thus survive the trip through QString, which decoding as UTF-8 would not allow.
std::string Bytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Pairs a word accepted after --sort with the list column it selects. A new column needs a row
// here and a mention in the help text of --sort.
struct CColumnName
{
    const char* pszName;
    int nColumn;
};

constexpr CColumnName kColumns[] = {
    {"name", COL_NAME},         {"newname", COL_NEWNAME}, {"subdir", COL_SUBDIR},
    {"type", COL_TYPE},         {"size", COL_SIZE},       {"created", COL_CREATED},
    {"modified", COL_MODIFIED}, {"length", COL_LENGTH},   {"taken", COL_TAKEN},
};

// A value a script sets must be one its control could hold: digits (a sign in front
// only where the range is negative too) within the up-down range or the list.
// A number key may also be empty, as several start out.
std::string CheckSetValue(const CCliOptions::CSet& set)
{
    // Section and key are trimmed for the lookup only; the CSet keeps them as typed. A key that is
    // not found passes without complaint here, and a text field takes any value.
    const SCriteriaField* pField =
        FindCriteriaField(CIniDocument::Trim(set.m_strSection), CIniDocument::Trim(set.m_strKey));
    if (!pField || pField->m_eKind == EFieldKind::Text)
        return {};
    const std::string& strValue = set.m_strValue;
    if (pField->m_eKind == EFieldKind::Number && strValue.empty())
        return {};
    // Counts the digits without the sign, so "-12" has two and a lone "-" has none and is no
    // number.
    size_t nDigits = strValue.size();
    const bool bSign = !strValue.empty() && (strValue[0] == '-' || strValue[0] == '+');
    if (bSign)
        --nDigits;
    bool bNumber = nDigits > 0;
    for (size_t i = bSign ? 1 : 0; i < strValue.size(); ++i)
        bNumber = bNumber && strValue[i] >= '0' && strValue[i] <= '9';
    // Nine digits at most keep strtol within range even where long has 32 bits, since 999999999 is
    // below 2147483647. A longer string is refused whatever its value, so "0000000005" fails
    // although it means 5.
    if (bNumber && nDigits <= 9)
    {
        const long nValue = std::strtol(strValue.c_str(), nullptr, 10);
        if (nValue >= pField->m_nMin && nValue <= pField->m_nMax)
            return {};
    }
    // From here on the value is refused. The name is built from the field's own section and key,
    // so the message shows the spelling of the field table, not the one typed.
    const std::string strKey = std::string(pField->m_pszSection) + "/" + pField->m_pszKey;
    switch (pField->m_eKind)
    {
    case EFieldKind::Flag:
        return Fill(QCoreApplication::translate("moxtane-cli", "%1 takes 0 or 1, not '%2'"),
                    {strKey, strValue});
    case EFieldKind::List:
        return Fill(QCoreApplication::translate("moxtane-cli",
                                                "%1 takes a number from 0 to %2 (%3), not '%4'"),
                    {strKey, std::to_string(pField->m_nMax), FieldItemsText(*pField), strValue});
    // Flag and List have their own cases and Text has returned above, so this wording, with its
    // "or nothing", is for numbers, which may be empty.
    default:
        return Fill(
            QCoreApplication::translate("moxtane-cli",
                                        "%1 takes a number from %2 to %3, or nothing, not '%4'"),
            {strKey, std::to_string(pField->m_nMin), std::to_string(pField->m_nMax), strValue});
    }
}

} // namespace

// Returns Run when the options are ready for use, Exit0 when help or version has been printed, and
// Usage with strError set. Fields whose option was not given keep the default of CCliOptions or
// are set to false or empty, so the caller should pass a fresh object.
EParse ParseCommandLine(int argc, char** argv, CCliOptions& options, std::string& strError)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLatin1(argv[i]);

    // The options are declared first and registered together further down. Help and version are
    // ordinary options here, so the parser only reports them as set, and this function does the
    // printing.
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "moxtane-cli",
        "Renames the entries of a folder by the criteria of a favourites file.\n"
        "Without --list or --apply, prints SUBDIR, NAME, NEWNAME and STATUS for every entry."));
    const QCommandLineOption help({"h", "help"},
                                  QCoreApplication::translate("moxtane-cli", "Show this help."));
    const QCommandLineOption version(
        "version", QCoreApplication::translate("moxtane-cli", "Show the version."));
    // The last argument, here "FILE", makes the option take a value. Without it the option would
    // be a plain switch, and the word after it would be read as the FOLDER.
    const QCommandLineOption favourite(
        {"f", "favourite"},
        QCoreApplication::translate(
            "moxtane-cli",
            "Load the criteria from a favourites file; FOLDER defaults to its General/Path."),
        "FILE");
    const QCommandLineOption set(
        {"s", "set"},
        QCoreApplication::translate(
            "moxtane-cli",
            "Set one criteria key as a favourites file holds it; VALUE is taken exactly as given. "
            "Repeatable, applied in order after --favourite. --keys lists the keys."),
        "SECTION/KEY=VALUE");
    const QCommandLineOption keys(
        "keys",
        QCoreApplication::translate("moxtane-cli", "List every favourites section and key with its "
                                                   "kind, default and, for modes, what each "
                                                   "value means."));
    const QCommandLineOption replaceMatchCase(
        "replace-match-case",
        QCoreApplication::translate(
            "moxtane-cli",
            "Tick the replacement's Match Case box (Replacements/Replace is then case-sensitive); "
            "favourites files do not store it."));
    const QCommandLineOption ignoreExt(
        "ignore-folder-ext",
        QCoreApplication::translate("moxtane-cli", "Ignore Folder Extensions."));
    const QCommandLineOption sort(
        "sort",
        QCoreApplication::translate("moxtane-cli",
                                    "Sort column: name (default), newname, subdir, type, size, "
                                    "created, modified, length, taken."),
        "COLUMN");
    const QCommandLineOption desc("desc",
                                  QCoreApplication::translate("moxtane-cli", "Descending order."));
    const QCommandLineOption logical(
        "logical", QCoreApplication::translate("moxtane-cli",
                                               "Number-aware order for name, newname and subdir."));
    const QCommandLineOption list(
        "list", QCoreApplication::translate("moxtane-cli",
                                            "Print the listed entries instead of a preview."));
    const QCommandLineOption apply(
        "apply", QCoreApplication::translate(
                     "moxtane-cli", "Rename (or copy into the New Location) every listed entry."));
    const QCommandLineOption overwrite(
        "overwrite", QCoreApplication::translate("moxtane-cli", "Overwrite Target Files."));
    const QCommandLineOption onError(
        "on-error",
        QCoreApplication::translate("moxtane-cli",
                                    "What a failed entry does during --apply: skip (default) or "
                                    "abort (stops there and moves back what was renamed; copies "
                                    "made before the failure stay)."),
        "skip|abort");
    // The 16 in this text is written out, while the check further down uses kMovesInFlight, so the
    // two have to be changed together.
    const QCommandLineOption inFlight(
        "moves-in-flight",
        QCoreApplication::translate(
            "moxtane-cli",
            "During --apply, keep up to N independent moves in flight at once (1 to 16; by "
            "default 16 on a network or FUSE file system, else 1)."),
        "N");
    const QCommandLineOption journal(
        "journal",
        QCoreApplication::translate(
            "moxtane-cli",
            "During --apply, record the moves in FILE: a new file, or a journal already there."),
        "FILE");
    const QCommandLineOption undo(
        "undo",
        QCoreApplication::translate("moxtane-cli",
                                    "Reverse the moves recorded in a journal file, last first."),
        "FILE");
    const QCommandLineOption tags(
        "tags",
        QCoreApplication::translate(
            "moxtane-cli", "Print every tag token (<Artist>, <Model>, <MD5>, ...) and its "
                           "value for one file. Tokens in the criteria's texts take effect "
                           "with -s Tags/Enabled=1 or a favourite saved with them on."),
        "FILE");
    const QCommandLineOption json(
        "json", QCoreApplication::translate(
                    "moxtane-cli", "One JSON object per line instead of tab-separated text."));
    const QCommandLineOption namesFrom(
        "names-from",
        QCoreApplication::translate(
            "moxtane-cli",
            "New names from FILE (\"-\": standard input), one per line for the listed entries in "
            "list order."),
        "FILE");
    const QCommandLineOption csv(
        "csv",
        QCoreApplication::translate(
            "moxtane-cli",
            "New names from a CSV file of old,new rows, old names relative to FOLDER."),
        "FILE");
    const QCommandLineOption edit(
        "edit", QCoreApplication::translate(
                    "moxtane-cli",
                    "Edit the new names in $VISUAL, else $EDITOR, else vi, one line per entry."));
    const QCommandLineOption progress(
        "progress", QCoreApplication::translate("moxtane-cli", "Progress on standard error."));
    const QCommandLineOption noProgress(
        "no-progress",
        QCoreApplication::translate("moxtane-cli", "No progress on standard error."));
    const QCommandLineOption quiet({"q", "quiet"},
                                   QCoreApplication::translate("moxtane-cli", "No summary line."));
    const QCommandLineOption noWait(
        "no-wait", QCoreApplication::translate(
                       "moxtane-cli", "When another rename is running in a folder of --apply or "
                                      "--undo, exit with status 2 and change nothing instead of "
                                      "waiting for it."));
    // An option must be in this list as well as declared above. One left out would be rejected as
    // unknown when typed.
    for (const QCommandLineOption* pOption :
         {&help,      &version, &favourite, &set,        &keys,  &replaceMatchCase,
          &ignoreExt, &sort,    &desc,      &logical,    &list,  &apply,
          &overwrite, &onError, &journal,   &undo,       &json,  &namesFrom,
          &csv,       &edit,    &progress,  &noProgress, &quiet, &noWait,
          &inFlight,  &tags})
        parser.addOption(*pOption);
    parser.addPositionalArgument(
        "FOLDER", QCoreApplication::translate("moxtane-cli", "The folder to list."), "[FOLDER]");

    // parse, unlike process, neither prints nor ends the program on an error, which leaves the
    // message and the exit status to the caller. It also means that an unknown option is reported
    // even when --help stands beside it.
    if (!parser.parse(args))
    {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
        {
            // The parser gives the names without dashes, so they are put back by length: "x" is
            // shown as "-x" and "colour" as "--colour". Only the first unknown name is reported.
            const std::string strName = Bytes(unknown.front());
            strError =
                Fill(QCoreApplication::translate("moxtane-cli", "Unknown option '%1'. Try --help."),
                     {(strName.size() > 1 ? "--" : "-") + strName});
        }
        else
            strError = Bytes(parser.errorText());
        return EParse::Usage;
    }
    // Help and then version are answered before any value is checked, so --help works beside a bad
    // --sort or a conflicting pair of options.
    if (parser.isSet(help))
    {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        std::fputs(
            QCoreApplication::translate(
                "moxtane-cli",
                "\nExample: preview a favourite with the numbers starting at 10, then rename:\n"
                "  moxtane-cli -f holiday.qev -s Auto-Number/Start=10 ~/Pictures/Holiday\n"
                "  moxtane-cli -f holiday.qev -s Auto-Number/Start=10 --apply --journal undo.tsv "
                "~/Pictures/Holiday\n")
                .toUtf8()
                .constData(),
            stdout);
        return EParse::Exit0;
    }
    if (parser.isSet(version))
    {
        std::printf("moxtane-cli %s\n", Version::kVersionDotted);
        return EParse::Exit0;
    }

    // value() returns the last one given, so a second --favourite would silently replace the
    // first. Options without such a check, --sort for one, do let the last one win.
    if (parser.values(favourite).size() > 1)
    {
        strError = QCoreApplication::translate("moxtane-cli", "Only one --favourite can be given")
                       .toStdString();
        return EParse::Usage;
    }
    options.m_bFavourite = parser.isSet(favourite);
    options.m_strFavourite = Bytes(parser.value(favourite));
    // Keeps the order of the command line, which matters because a later --set of the same key is
    // applied after an earlier one.
    for (const QString& value : parser.values(set))
    {
        const std::string strSet = Bytes(value);
        const size_t nSlash = strSet.find('/');
        // The '=' is searched for only behind the slash, and a missing slash carries npos over. In
        // "Auto-Number/Start=10" the slash is at 11 and the '=' at 17, which gives "Auto-Number",
        // "Start" and "10". Later '=' and '/' characters belong to the value.
        const size_t nEquals = nSlash == std::string::npos ? nSlash : strSet.find('=', nSlash + 1);
        // Refuses a missing separator, an empty section and an empty key. An empty value passes,
        // so "SECTION/KEY=" can clear a text.
        if (nEquals == std::string::npos || nSlash == 0 || nEquals == nSlash + 1)
        {
            strError = Fill(QCoreApplication::translate("moxtane-cli",
                                                        "--set needs SECTION/KEY=VALUE, not '%1'"),
                            {strSet});
            return EParse::Usage;
        }
        options.m_vecSets.push_back({strSet.substr(0, nSlash),
                                     strSet.substr(nSlash + 1, nEquals - nSlash - 1),
                                     strSet.substr(nEquals + 1)});
        // Checked while parsing, so a bad value stops the command before any criteria are loaded
        // or files touched. The entry is already stored at this point, which does no harm because
        // Usage ends the parse.
        strError = CheckSetValue(options.m_vecSets.back());
        if (!strError.empty())
            return EParse::Usage;
    }
    options.m_bKeys = parser.isSet(keys);
    options.m_bReplaceMatchCase = parser.isSet(replaceMatchCase);
    options.m_bIgnoreFolderExt = parser.isSet(ignoreExt);
    if (parser.isSet(sort))
    {
        const std::string strColumn = Bytes(parser.value(sort));
        // -1 marks "no match yet" and replaces the default, so an unknown word cannot fall back to
        // it unnoticed. The comparison is exact: "Name" is not "name".
        options.m_nSortColumn = -1;
        for (const CColumnName& column : kColumns)
            if (strColumn == column.pszName)
                options.m_nSortColumn = column.nColumn;
        if (options.m_nSortColumn < 0)
        {
            strError = Fill(QCoreApplication::translate("moxtane-cli", "Unknown sort column '%1'"),
                            {strColumn});
            return EParse::Usage;
        }
    }
    options.m_bDescending = parser.isSet(desc);
    options.m_bLogical = parser.isSet(logical);
    options.m_bList = parser.isSet(list);
    options.m_bApply = parser.isSet(apply);
    options.m_bOverwrite = parser.isSet(overwrite);
    if (parser.isSet(onError))
    {
        const std::string strMode = Bytes(parser.value(onError));
        // Both words are checked although only "abort" changes anything, so that a misspelt
        // "abrot" is reported instead of acting as skip.
        if (strMode != "skip" && strMode != "abort")
        {
            strError = Fill(QCoreApplication::translate("moxtane-cli",
                                                        "--on-error takes skip or abort, not '%1'"),
                            {strMode});
            return EParse::Usage;
        }
        options.m_bAbortOnError = strMode == "abort";
    }
    if (parser.isSet(inFlight))
    {
        const std::string strCount = Bytes(parser.value(inFlight));
        int nCount = 0;
        // from_chars takes no leading space or plus sign and reports overflow through ec. It stops
        // at the first character that does not fit, so pEnd has to be compared with the end: "4x"
        // yields 4 but leaves "x" over and is refused.
        const auto [pEnd, ec] =
            std::from_chars(strCount.data(), strCount.data() + strCount.size(), nCount);
        // 0 is refused as well, because in m_nMovesInFlight it means that the option was not given
        // and the file system decides.
        if (ec != std::errc() || pEnd != strCount.data() + strCount.size() || nCount < 1 ||
            nCount > kMovesInFlight)
        {
            strError = Fill(QCoreApplication::translate(
                                "moxtane-cli", "--moves-in-flight takes a number from 1 to %1, "
                                               "not '%2'"),
                            {std::to_string(kMovesInFlight), strCount});
            return EParse::Usage;
        }
        options.m_nMovesInFlight = nCount;
    }
    // value() is empty both when an option is absent and when it was given an empty word, so the
    // flags beside these strings, or isSet, tell the two cases apart.
    options.m_strJournal = Bytes(parser.value(journal));
    options.m_bUndo = parser.isSet(undo);
    options.m_strUndo = Bytes(parser.value(undo));
    options.m_bTags = parser.isSet(tags);
    options.m_strTags = Bytes(parser.value(tags));
    options.m_bJson = parser.isSet(json);
    options.m_bNamesFrom = parser.isSet(namesFrom);
    options.m_strNamesFrom = Bytes(parser.value(namesFrom));
    options.m_bCsv = parser.isSet(csv);
    options.m_strCsv = Bytes(parser.value(csv));
    options.m_bEdit = parser.isSet(edit);
    // Adds the three flags as 0 or 1, so --csv with --edit makes 2 and is refused. LoadNames
    // relies on this, as it serves just one source.
    if (int(options.m_bNamesFrom) + int(options.m_bCsv) + int(options.m_bEdit) > 1)
    {
        strError = QCoreApplication::translate("moxtane-cli",
                                               "--names-from, --csv and --edit exclude each other")
                       .toStdString();
        return EParse::Usage;
    }
    // Catches an empty word, as in --csv "". The message can pick its option by m_bCsv alone,
    // because the check above leaves at most one of the two set.
    if ((options.m_bNamesFrom && options.m_strNamesFrom.empty()) ||
        (options.m_bCsv && options.m_strCsv.empty()))
    {
        strError = Fill(QCoreApplication::translate("moxtane-cli", "%1 needs a file"),
                        {options.m_bCsv ? "--csv" : "--names-from"});
        return EParse::Usage;
    }
    if (parser.isSet(progress) && parser.isSet(noProgress))
    {
        strError = QCoreApplication::translate("moxtane-cli",
                                               "--progress and --no-progress exclude each other")
                       .toStdString();
        return EParse::Usage;
    }
    // With neither switch m_nProgress stays at -1, which leaves the choice to whether standard
    // error is a terminal.
    if (parser.isSet(progress))
        options.m_nProgress = 1;
    if (parser.isSet(noProgress))
        options.m_nProgress = 0;
    options.m_bQuiet = parser.isSet(quiet);
    options.m_bNoWait = parser.isSet(noWait);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
    {
        strError = QCoreApplication::translate("moxtane-cli", "Only one FOLDER can be given")
                       .toStdString();
        return EParse::Usage;
    }
    // m_bFolderGiven keeps "no folder" apart from an empty one; the checks for --tags and --undo
    // below use the flag, not the string.
    if (!positional.isEmpty())
    {
        options.m_bFolderGiven = true;
        options.m_strFolder = Bytes(positional.front());
    }

    if (options.m_bList && options.m_bApply)
    {
        strError =
            QCoreApplication::translate("moxtane-cli", "--list and --apply exclude each other")
                .toStdString();
        return EParse::Usage;
    }
    // These four act only during a rename. The loop asks the parser, not the options, since
    // "--on-error skip" leaves m_bAbortOnError at its default and would go unnoticed. Because
    // --undo excludes --apply, this also refuses --journal together with --undo, with the "needs
    // --apply" message.
    for (const auto& [pOption, pszName] :
         {std::pair {&overwrite, "--overwrite"}, std::pair {&onError, "--on-error"},
          std::pair {&journal, "--journal"}, std::pair {&inFlight, "--moves-in-flight"}})
        if (parser.isSet(*pOption) && !options.m_bApply)
        {
            strError =
                Fill(QCoreApplication::translate("moxtane-cli", "%1 needs --apply"), {pszName});
            return EParse::Usage;
        }
    // An empty name would look the same as no journal in m_strJournal, and the moves would then go
    // unrecorded although the user asked for a record.
    if (parser.isSet(journal) && options.m_strJournal.empty())
    {
        strError =
            QCoreApplication::translate("moxtane-cli", "--journal needs a file").toStdString();
        return EParse::Usage;
    }
    // --tags reads one file and uses neither a folder nor criteria, so anything that selects,
    // renames or reverses is refused along with it. An empty file name gets the same message.
    // --json is not among the conflicts.
    if (options.m_bTags &&
        (options.m_bUndo || options.m_bApply || options.m_bList || options.m_bFavourite ||
         options.m_bNamesFrom || options.m_bCsv || options.m_bEdit || !options.m_vecSets.empty() ||
         options.m_bFolderGiven || options.m_strTags.empty()))
    {
        strError = QCoreApplication::translate(
                       "moxtane-cli",
                       "--tags takes one file and no folder, criteria, --list, --apply or --undo")
                       .toStdString();
        return EParse::Usage;
    }
    // A plain listing takes the place of the preview, so new names given with it would have no
    // effect.
    if (options.m_bList && (options.m_bNamesFrom || options.m_bCsv || options.m_bEdit))
    {
        strError =
            QCoreApplication::translate("moxtane-cli", "--list takes no new names").toStdString();
        return EParse::Usage;
    }
    // The journal alone says what to move back, so a folder, criteria or new names would
    // contradict it. --tags needs no test here, since the check above has already refused it
    // together with --undo.
    if (options.m_bUndo)
    {
        if (options.m_bApply || options.m_bList || options.m_bFavourite || options.m_bNamesFrom ||
            options.m_bCsv || options.m_bEdit || !options.m_vecSets.empty() ||
            options.m_bFolderGiven)
        {
            strError = QCoreApplication::translate(
                           "moxtane-cli", "--undo takes no folder, criteria, --list or --apply")
                           .toStdString();
            return EParse::Usage;
        }
        if (options.m_strUndo.empty())
        {
            strError = QCoreApplication::translate("moxtane-cli", "--undo needs a journal file")
                           .toStdString();
            return EParse::Usage;
        }
    }
    return EParse::Run;
}
