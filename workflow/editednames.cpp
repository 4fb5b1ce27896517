/*
 * Checks a list of edited names against the rows they belong to and gives each name a mark.
 * Validity is worked out first and passed on as a preview, PreviewStatuses adds the clashes, and
 * the resulting statuses are reduced to marks.
 */
#include "workflow/editednames.h"

#include "engine/namerules.h"
#include "filelist/preview.h"
#include "workflow/apply.h"

#include <algorithm>

CNameMarks MarkEditedNames(const CRenameCriteria& criteria, std::span<const CFileItem* const> rows,
                           std::span<const std::string> names, CFolderListings* pListings)
{
    const size_t nCount = std::min(rows.size(), names.size());
    CSelectionPreview preview;
    preview.m_vecNewNames.assign(names.begin(), names.begin() + static_cast<ptrdiff_t>(nCount));
    preview.m_vecInvalid.resize(nCount);
    // A copy puts all names into one folder, so its rules are looked up once; a rename in place
    // asks for each row, and the Posix value is then unused.
    const bool bCopy = !criteria.m_strNewLocation.empty();
    const ENameRules eCopyRules =
        bCopy ? NameRulesOfFolder(criteria.m_strNewLocation) : ENameRules::Posix;
    for (size_t i = 0; i < nCount; ++i)
        preview.m_vecInvalid[i] =
            bCopy ? IsInvalidName(names[i], eCopyRules) : IsInvalidNewName(*rows[i], names[i]);

    const std::vector<ETargetStatus> vecStatus =
        PreviewStatuses(criteria, rows.first(nCount), preview, pListings);
    CNameMarks marks;
    // Sized by the names, not by nCount: 5 names for 3 rows give 5 marks, the last two None.
    marks.m_vecMarks.resize(names.size());
    for (size_t i = 0; i < nCount; ++i)
    {
        ENameMark eMark = ENameMark::None;
        switch (vecStatus[i])
        {
        case ETargetStatus::Invalid: eMark = ENameMark::Invalid; break;
        case ETargetStatus::Conflict: eMark = ENameMark::Duplicate; break;
        case ETargetStatus::Exists: eMark = ENameMark::Exists; break;
        default: break;
        }
        marks.m_vecMarks[i] = eMark;
        marks.m_nMarked += eMark != ENameMark::None;
    }
    return marks;
}
