<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>No update-check address is set. Add the web site&apos;s address as UpdateBase in the group [About] of %1.</source>
        <translation>Es ist keine Adresse für die Suche nach Aktualisierungen eingestellt. Tragen Sie die Adresse der Website als UpdateBase in der Gruppe [About] von %1 ein.</translation>
    </message>
    <message>
        <source>The update-check page %1 could not be opened in a web browser.</source>
        <translation>Die Seite %1 für die Suche nach Aktualisierungen konnte in keinem Webbrowser geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Visit the %1 Homepage</source>
        <translation>Homepage von %1 besuchen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No home page address is set. Add one as HomePage in the group [About] of %1.</source>
        <translation>Es ist keine Homepage-Adresse eingestellt. Tragen Sie eine als HomePage in der Gruppe [About] von %1 ein.</translation>
    </message>
    <message>
        <source>The home page %1 could not be opened in a web browser.</source>
        <translation>Die Homepage %1 konnte in keinem Webbrowser geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>CDialogCommands</name>
    <message>
        <source>Moxtane Favourites (*.qev)</source>
        <translation>Moxtane-Favoriten (*.qev)</translation>
    </message>
    <message>
        <source>Path does not exist: %1</source>
        <translation>Pfad existiert nicht: %1</translation>
    </message>
    <message>
        <source>Favourite %1 opened</source>
        <translation>Favorit %1 geöffnet</translation>
    </message>
    <message>
        <source>Jump to Path was cancelled</source>
        <translation>Gehe zu Pfad wurde abgebrochen</translation>
    </message>
    <message>
        <source>Jumped to %1</source>
        <translation>Gewechselt zu %1</translation>
    </message>
    <message>
        <source>New Location</source>
        <translation>Neuer Ort</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>CEditNamesDlg</name>
    <message>
        <source>Edit New Names</source>
        <translation>Neue Namen bearbeiten</translation>
    </message>
    <message>
        <source>One new name per line, in the order of the names on the left</source>
        <translation>Ein neuer Name je Zeile, in der Reihenfolge der Namen links</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>&amp;Load from File...</source>
        <translation>Aus Datei &amp;laden...</translation>
    </message>
    <message>
        <source>%1 lines for %2 rows</source>
        <translation>%1 Zeilen für %2 Einträge</translation>
    </message>
    <message>
        <source>; %1 marked, the first line %2: %3</source>
        <translation>; %1 markiert, die erste Zeile %2: %3</translation>
    </message>
    <message>
        <source>Line %1: &apos;%2&apos; is no selected entry.</source>
        <translation>Zeile %1: &apos;%2&apos; ist kein ausgewählter Eintrag.</translation>
    </message>
    <message>
        <source>A new name holds a line break and cannot be edited as a line.</source>
        <translation>Ein neuer Name enthält einen Zeilenumbruch und kann nicht als Zeile bearbeitet werden.</translation>
    </message>
    <message>
        <source>Load New Names</source>
        <translation>Neue Namen laden</translation>
    </message>
    <message>
        <source>Names (*.txt *.csv);;CSV files (*.csv);;All files (*)</source>
        <translation>Namen (*.txt *.csv);;CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CFileListInteraction</name>
    <message>
        <source>Sorry, you may only drag/drop single items.</source>
        <translation>Es kann nur jeweils ein Eintrag gezogen und abgelegt werden.</translation>
    </message>
</context>
<context>
    <name>CFileListModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Sub Dir.</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Aufgenommen</translation>
    </message>
    <message>
        <source>Another selected entry gets the same name; nothing is renamed while two entries clash</source>
        <translation>Ein anderer ausgewählter Eintrag erhält denselben Namen; solange zwei Einträge kollidieren, wird nichts umbenannt</translation>
    </message>
    <message>
        <source>A file or folder with this name already exists; a folder is never moved onto it</source>
        <translation>Eine Datei oder ein Ordner mit diesem Namen existiert bereits; ein Ordner wird nie darauf verschoben</translation>
    </message>
    <message>
        <source>A file or folder with this name already exists; only a file there is replaced, and only when Overwrite Target Files is on</source>
        <translation>Eine Datei oder ein Ordner mit diesem Namen existiert bereits; ersetzt wird nur eine Datei, und nur wenn „Zieldateien überschreiben“ eingeschaltet ist</translation>
    </message>
    <message>
        <source>Missing tags: %1</source>
        <translation>Fehlende Tags: %1</translation>
    </message>
</context>
<context>
    <name>CFileTags</name>
    <message>
        <source>Audio: the tags cannot be read</source>
        <translation>Audio: die Tags können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Audio: no audio stream found (a damaged file?)</source>
        <translation>Audio: kein Audiostrom gefunden (eine beschädigte Datei?)</translation>
    </message>
    <message>
        <source>Hash: cannot open the file</source>
        <translation>Prüfsumme: die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Hash: cannot read the file</source>
        <translation>Prüfsumme: die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>EXIF: %1</source>
        <translation>EXIF: %1</translation>
    </message>
    <message>
        <source>EXIF: unreadable metadata</source>
        <translation>EXIF: unlesbare Metadaten</translation>
    </message>
    <message>
        <source>Audio: unreadable tags</source>
        <translation>Audio: unlesbare Tags</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>the tag readers could not be loaded: %1</source>
        <translation>die Tag-Leser konnten nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>CFolderLocks</name>
    <message>
        <source>Another rename is running in %1; waiting...</source>
        <translation>In %1 läuft schon ein anderes Umbenennen; es wird gewartet...</translation>
    </message>
</context>
<context>
    <name>CFramedMessageDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CIniFile</name>
    <message>
        <source>No file name</source>
        <translation>Kein Dateiname</translation>
    </message>
</context>
<context>
    <name>CJournalFile</name>
    <message>
        <source>Cannot write journal &apos;%1&apos;: %2</source>
        <translation>Das Protokoll &apos;%1&apos; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>it is %1, not a journal</source>
        <translation>es ist %1, kein Protokoll</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; belongs to another user (uid %2); it is not used</source>
        <translation>Das Protokoll &apos;%1&apos; gehört einem anderen Benutzer (UID %2); es wird nicht verwendet</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; may be written by group or others (mode %2); it is not used until they cannot (chmod go-w)</source>
        <translation>Das Protokoll &apos;%1&apos; darf von der Gruppe oder anderen geschrieben werden (Modus %2); es wird erst verwendet, wenn sie das nicht mehr dürfen (chmod go-w)</translation>
    </message>
    <message>
        <source>the file there is no journal; it was left as it is</source>
        <translation>die Datei dort ist kein Protokoll; sie wurde gelassen, wie sie ist</translation>
    </message>
    <message>
        <source>Cannot read journal &apos;%1&apos;: %2</source>
        <translation>Das Protokoll &apos;%1&apos; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; is not a regular file (it is %2)</source>
        <translation>Das Protokoll &apos;%1&apos; ist keine reguläre Datei (es ist %2)</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; is larger than 256 MiB</source>
        <translation>Das Protokoll &apos;%1&apos; ist größer als 256 MiB</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; is being written to</source>
        <translation>In das Protokoll &apos;%1&apos; wird gerade geschrieben</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; line %2 is malformed</source>
        <translation>Das Protokoll &apos;%1&apos; hat in Zeile %2 einen Formfehler</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; line %2 was cut short (the run ended while it was written) and is left out: &apos;%3&apos;</source>
        <translation>Zeile %2 des Protokolls &apos;%1&apos; ist abgeschnitten (der Lauf endete, während sie geschrieben wurde) und wird ausgelassen: &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>CJumpToPathDlg</name>
    <message>
        <source>The entered path must belonger than 2 characters.

Specify a folder by its full path, such as / or ~/Pictures</source>
        <translation>Der eingegebene Pfad muss länger als 2 Zeichen sein.

Geben Sie einen Ordner mit seinem vollen Pfad an, etwa / oder ~/Bilder</translation>
    </message>
    <message>
        <source>Path does not exist.</source>
        <translation>Der Pfad existiert nicht.</translation>
    </message>
    <message>
        <source>Jump Directly to Path</source>
        <translation>Direkt zu Pfad gehen</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Specify the full path name to display</source>
        <translation>Geben Sie den vollen Pfad des anzuzeigenden Ordners an</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CLoadingTreeCtrl</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <source>&amp;Deselect All</source>
        <translation>Auswahl au&amp;fheben</translation>
    </message>
    <message>
        <source>&amp;Jump to Path</source>
        <translation>&amp;Gehe zu Pfad</translation>
    </message>
    <message>
        <source>&amp;Refresh Files</source>
        <translation>&amp;Dateien aktualisieren</translation>
    </message>
    <message>
        <source>Refresh &amp;Tree</source>
        <translation>&amp;Baum aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>&amp;Umbenennen rückgängig</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;Edit New Names...</source>
        <translation>&amp;Neue Namen bearbeiten...</translation>
    </message>
    <message>
        <source>Rand&amp;om Sort</source>
        <translation>Zufällig &amp;sortieren</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Always On &amp;Top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Favourites</source>
        <translation>&amp;Favoriten</translation>
    </message>
    <message>
        <source>Save on E&amp;xit</source>
        <translation>Beim &amp;Beenden speichern</translation>
    </message>
    <message>
        <source>Store Pathname</source>
        <translation>Pfad speichern</translation>
    </message>
    <message>
        <source>D&amp;isplay</source>
        <translation>A&amp;nzeige</translation>
    </message>
    <message>
        <source>&amp;Gridlines</source>
        <translation>&amp;Gitterlinien</translation>
    </message>
    <message>
        <source>&amp;Icons</source>
        <translation>&amp;Symbole</translation>
    </message>
    <message>
        <source>&amp;Highlight Active Criteria</source>
        <translation>Aktive Kriterien &amp;hervorheben</translation>
    </message>
    <message>
        <source>&amp;Warning Message</source>
        <translation>&amp;Warnmeldung</translation>
    </message>
    <message>
        <source>&amp;Confirmation Message</source>
        <translation>&amp;Abschlussmeldung</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>Fa&amp;rben</translation>
    </message>
    <message>
        <source>New Name &amp;OK...</source>
        <translation>Neuer Name &amp;gültig...</translation>
    </message>
    <message>
        <source>New Name &amp;Invalid...</source>
        <translation>Neuer Name &amp;ungültig...</translation>
    </message>
    <message>
        <source>&amp;Active Criteria...</source>
        <translation>&amp;Aktive Kriterien...</translation>
    </message>
    <message>
        <source>Full &amp;Row Select</source>
        <translation>&amp;Ganze Zeile auswählen</translation>
    </message>
    <message>
        <source>&amp;XP-Style Sorting</source>
        <translation>Natürliche &amp;Sortierung</translation>
    </message>
    <message>
        <source>Over&amp;write Target Files</source>
        <translation>Ziel&amp;dateien überschreiben</translation>
    </message>
    <message>
        <source>Auto-Se&amp;lect Entries</source>
        <translation>Einträge automatisch aus&amp;wählen</translation>
    </message>
    <message>
        <source>I&amp;gnore Folder Extensions</source>
        <translation>Ordnerendungen &amp;ignorieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>In&amp;dex</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Tip of the Day</source>
        <translation>&amp;Tipp des Tages</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Copy Filename+&amp;Extension to Clipboard</source>
        <translation>Dateiname+&amp;Endung kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Filename to Clipboard</source>
        <translation>&amp;Dateiname kopieren</translation>
    </message>
    <message>
        <source>T&amp;ag Tokens</source>
        <translation>T&amp;ag-Platzhalter</translation>
    </message>
    <message>
        <source>Tag&amp;s...</source>
        <translation>&amp;Tags...</translation>
    </message>
</context>
<context>
    <name>CMoxtaneDlg</name>
    <message>
        <source>A selected name holds a line break and cannot be edited as a line.</source>
        <translation>Ein ausgewählter Name enthält einen Zeilenumbruch und kann nicht als Zeile bearbeitet werden.</translation>
    </message>
    <message>
        <source>Reg. Expr. (1)</source>
        <translation>Reg. Ausdr. (1)</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Groß/klein</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Replace (3)</source>
        <translation>Ersetzen (3)</translation>
    </message>
    <message>
        <source>With</source>
        <translation>Durch</translation>
    </message>
    <message>
        <source>Case (4)</source>
        <translation>Gr./kl. (4)</translation>
    </message>
    <message>
        <source>Removals (5)</source>
        <translation>Entfernen (5)</translation>
    </message>
    <message>
        <source>First n chars</source>
        <translation>Erste n Zch.</translation>
    </message>
    <message>
        <source>Last n chars</source>
        <translation>Letzte n Zch.</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>Ziffern</translation>
    </message>
    <message>
        <source>Chars</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hohe</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Additions (6)</source>
        <translation>Hinzufügen (6)</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfüg.</translation>
    </message>
    <message>
        <source>at pos.</source>
        <translation>an Pos.</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Auto Date (7)</source>
        <translation>Datum (7)</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Fmt</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Sep.</source>
        <translation>Trenn.</translation>
    </message>
    <message>
        <source>Seg.</source>
        <translation>Seg.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Cent.</source>
        <translation>Jh.</translation>
    </message>
    <message>
        <source>Append Folder Name (8)</source>
        <translation>Ordnername anfügen (8)</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trenner</translation>
    </message>
    <message>
        <source>Numbering (9)</source>
        <translation>Nummerierung (9)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Incr.</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Pad</source>
        <translation>Stellen</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Basis</translation>
    </message>
    <message>
        <source>at</source>
        <translation>an</translation>
    </message>
    <message>
        <source>Extension (10)</source>
        <translation>Endung (10)</translation>
    </message>
    <message>
        <source>Selections (11)</source>
        <translation>Auswahl (11)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Versteckte</translation>
    </message>
    <message>
        <source>Recursive</source>
        <translation>Rekursiv</translation>
    </message>
    <message>
        <source>Min. Len.</source>
        <translation>Min. L.</translation>
    </message>
    <message>
        <source>New Location (12)</source>
        <translation>Neuer Ort (12)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Filename (2)</source>
        <translation>Dateiname (2)</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Off.</source>
        <translation>Vers.</translation>
    </message>
    <message>
        <source>Per folder</source>
        <translation>Je Ordner</translation>
    </message>
    <message>
        <source>Reset %1</source>
        <translation>%1 zurücksetzen</translation>
    </message>
    <message>
        <source>%1: Browse</source>
        <translation>%1: Durchsuchen</translation>
    </message>
    <message>
        <source>Colour Updated. This change will not take effect until you restart the application.</source>
        <translation>Farbe geändert. Die Änderung wird erst nach einem Neustart des Programms wirksam.</translation>
    </message>
    <message>
        <source>criteria in effect</source>
        <translation>Kriterien aktiv</translation>
    </message>
    <message>
        <source>The tags of the selected files are still being read (%1 of %2): nothing was renamed. Rename when the status bar no longer says &quot;Reading tags&quot;.</source>
        <translation>Die Tags der ausgewählten Dateien werden noch gelesen (%1 von %2): nichts wurde umbenannt. Benennen Sie erst um, wenn die Statusleiste nicht mehr „Tags werden gelesen“ anzeigt.</translation>
    </message>
    <message>
        <source>opened by a second start</source>
        <translation>durch einen zweiten Start geöffnet</translation>
    </message>
</context>
<context>
    <name>CMoxtaneStatusBar</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>%1 Objects (%2 Selected)</source>
        <translation>%1 Einträge (%2 ausgewählt)</translation>
    </message>
</context>
<context>
    <name>CPreviewController</name>
    <message>
        <source>Reading tags: %1 of %2</source>
        <translation>Tags werden gelesen: %1 von %2</translation>
    </message>
    <message>
        <source>Regular Expression is invalid</source>
        <translation>Regulärer Ausdruck ist ungültig</translation>
    </message>
</context>
<context>
    <name>CRenameCompleteDlg</name>
    <message>
        <source>Rename Operation Complete!</source>
        <translation>Umbenennen abgeschlossen!</translation>
    </message>
    <message>
        <source>Show This Message Again</source>
        <translation>Diese Meldung wieder anzeigen</translation>
    </message>
    <message>
        <source>Tick this box to no longer receive confirmation messages</source>
        <translation>Haken entfernen, um keine Bestätigungsmeldungen mehr zu erhalten</translation>
    </message>
</context>
<context>
    <name>CRenameRun</name>
    <message numerus="yes">
        <source>%n Entries successfully copied.</source>
        <translation>
            <numerusform>%n Eintrag erfolgreich kopiert.</numerusform>
            <numerusform>%n Einträge erfolgreich kopiert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Entries successfully renamed.</source>
        <translation>
            <numerusform>%n Eintrag erfolgreich umbenannt.</numerusform>
            <numerusform>%n Einträge erfolgreich umbenannt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Entries processed, %2 entries copied. %3 entries required no changes.</source>
        <translation>%1 Einträge bearbeitet, %2 Einträge kopiert. %3 Einträge brauchten keine Änderung.</translation>
    </message>
    <message>
        <source>%1 Entries processed, %2 entries renamed. %3 entries required no changes.</source>
        <translation>%1 Einträge bearbeitet, %2 Einträge umbenannt. %3 Einträge brauchten keine Änderung.</translation>
    </message>
    <message numerus="yes">
        <source> %n failed.</source>
        <translation>
            <numerusform> %n fehlgeschlagen.</numerusform>
            <numerusform> %n fehlgeschlagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You are about to rename %n files and/or folders!</source>
        <translation>
            <numerusform>Sie sind dabei, %n Datei oder Ordner umzubenennen!</numerusform>
            <numerusform>Sie sind dabei, %n Dateien und/oder Ordner umzubenennen!</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry &apos;%1&apos; could not be moved back to &apos;%2&apos;: %3.</source>
        <translation>Eintrag &apos;%1&apos; konnte nicht nach &apos;%2&apos; zurückverschoben werden: %3.</translation>
    </message>
    <message numerus="yes">
        <source>Processed %n files...</source>
        <translation>
            <numerusform>%n Datei bearbeitet...</numerusform>
            <numerusform>%n Dateien bearbeitet...</numerusform>
        </translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be renamed.</source>
        <translation>Eintrag &apos;%1&apos; konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Target item &apos;%1&apos; already exists.</source>
        <translation>Das Ziel &apos;%1&apos; existiert bereits.</translation>
    </message>
    <message>
        <source>Error Code: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Ignore this error and continue processing?</source>
        <translation>Diesen Fehler übergehen und weitermachen?</translation>
    </message>
    <message>
        <source>%1 is not a valid Folder - please correct or clear.</source>
        <translation>%1 ist kein gültiger Ordner - bitte korrigieren oder leeren.</translation>
    </message>
    <message>
        <source>New Location is invalid. Please correct or clear.</source>
        <translation>Der neue Ort ist ungültig. Bitte korrigieren oder leeren.</translation>
    </message>
    <message>
        <source>Rename Operation Cancelled</source>
        <translation>Umbenennen abgebrochen</translation>
    </message>
    <message>
        <source>The rename this one waited for moved or replaced entries of this one; nothing was changed. List the folder again.</source>
        <translation>Das Umbenennen, auf das dieses wartete, hat Einträge dieses Laufs verschoben oder ersetzt; nichts wurde geändert. Lesen Sie den Ordner neu ein.</translation>
    </message>
    <message>
        <source>Generating list of files for processing...</source>
        <translation>Liste der zu bearbeitenden Dateien wird erstellt...</translation>
    </message>
    <message>
        <source>Renaming Files and Folders...Please Wait...</source>
        <translation>Dateien und Ordner werden umbenannt... Bitte warten...</translation>
    </message>
    <message>
        <source>Would you like to reverse all the entries which were successfully renamed?</source>
        <translation>Möchten Sie alle erfolgreich umbenannten Einträge wieder rückgängig machen?</translation>
    </message>
</context>
<context>
    <name>CRenameWarningDlg</name>
    <message>
        <source>Warning! Files will be renamed!</source>
        <translation>Achtung! Dateien werden umbenannt!</translation>
    </message>
    <message>
        <source>Show This Warning Again</source>
        <translation>Diese Warnung wieder anzeigen</translation>
    </message>
    <message>
        <source>Tick this box to prevent this warning from being displayed</source>
        <translation>Haken entfernen, damit diese Warnung nicht mehr angezeigt wird</translation>
    </message>
    <message>
        <source>Please double-check that the files and/or folders you have selected are correct, and that the new filenames are as you intended.

This is your last opportunity to cancel!</source>
        <translation>Bitte prüfen Sie genau, ob die ausgewählten Dateien und/oder Ordner richtig sind und die neuen Dateinamen Ihren Absichten entsprechen.

Dies ist Ihre letzte Gelegenheit zum Abbrechen!</translation>
    </message>
</context>
<context>
    <name>CScanStatus</name>
    <message>
        <source>Scanning Folder %1... %2 found</source>
        <translation>Ordner %1 wird gelesen... %2 gefunden</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Ordner: %1</translation>
    </message>
    <message>
        <source> - %1 folders could not be read</source>
        <translation> - %1 Ordner konnten nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>open to other users</source>
        <translation>für andere Benutzer zugänglich</translation>
    </message>
    <message>
        <source>no private folder for the single-instance socket (%1); running on its own</source>
        <translation>kein privater Ordner für den Socket der Einzelinstanz (%1); läuft für sich allein</translation>
    </message>
    <message>
        <source>cannot open %1: %2; running on its own</source>
        <translation>%1 kann nicht geöffnet werden: %2; läuft für sich allein</translation>
    </message>
    <message>
        <source>%1 is not this program&apos;s socket; running on its own, listening on %2</source>
        <translation>%1 ist nicht der Socket dieses Programms; läuft für sich allein und lauscht auf %2</translation>
    </message>
    <message>
        <source>another copy is running but does not answer</source>
        <translation>eine andere Instanz läuft, antwortet aber nicht</translation>
    </message>
    <message>
        <source>cannot clear %1: %2</source>
        <translation>%1 kann nicht geleert werden: %2</translation>
    </message>
    <message>
        <source>%1 is not this program&apos;s socket; listening on %2 instead</source>
        <translation>%1 ist nicht der Socket dieses Programms; lauscht stattdessen auf %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 is not this program&apos;s socket; a second start will not find this one</source>
        <translation>%1 ist nicht der Socket dieses Programms; ein zweiter Start findet diese Instanz nicht</translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>auf %1 kann nicht gelauscht werden: %2</translation>
    </message>
</context>
<context>
    <name>CTagsDlg</name>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Token</source>
        <translation>Platzhalter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Click a token to put it into the text box that had the focus. &lt;Name|fallback&gt; gives the fallback when a file has no value; &lt;&lt; is a plain &lt;.</source>
        <translation>Klicken Sie auf einen Platzhalter, um ihn in das Textfeld einzufügen, das den Fokus hatte. &lt;Name|Ersatz&gt; ergibt den Ersatz, wenn eine Datei keinen Wert hat; &lt;&lt; ist ein einfaches &lt;.</translation>
    </message>
    <message>
        <source>No entry selected: the values are those of the first selected entry.</source>
        <translation>Kein Eintrag ausgewählt: die Werte sind die des ersten ausgewählten Eintrags.</translation>
    </message>
</context>
<context>
    <name>CTipDlg</name>
    <message>
        <source>Trouble reading the tips file</source>
        <translation>Die Tippdatei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation>Die Tippdatei ist nicht im vorgesehenen Ordner</translation>
    </message>
    <message>
        <source>Tip of the Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>Did You Know?...</source>
        <translation>Schon gewusst?...</translation>
    </message>
    <message>
        <source>&amp;Show Tips on StartUp</source>
        <translation>Tipps beim &amp;Start zeigen</translation>
    </message>
    <message>
        <source>Tick this box to no longer display tips on startup</source>
        <translation>Entfernen Sie das Häkchen, um beim Start keine Tipps mehr zu zeigen</translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation>&amp;Nächster Tipp</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>The tips file holds no tips.</source>
        <translation>Die Tippdatei enthält keine Tipps.</translation>
    </message>
</context>
<context>
    <name>CUndoResult</name>
    <message>
        <source>it no longer exists</source>
        <translation>er existiert nicht mehr</translation>
    </message>
    <message>
        <source>another entry holds that name now</source>
        <translation>ein anderer Eintrag trägt diesen Namen jetzt</translation>
    </message>
    <message>
        <source>its cycle could not be completed, so it was left where it stood</source>
        <translation>sein Ring von Umbenennungen konnte nicht abgeschlossen werden, daher blieb er, wo er war</translation>
    </message>
    <message>
        <source>its old name is taken</source>
        <translation>sein alter Name ist vergeben</translation>
    </message>
    <message>
        <source>Another rename is running; nothing was moved back.</source>
        <translation>Ein anderes Umbenennen läuft; nichts wurde zurückverschoben.</translation>
    </message>
    <message>
        <source>Previous changes successfully reversed.</source>
        <translation>Letzte Änderungen erfolgreich rückgängig gemacht.</translation>
    </message>
    <message>
        <source>%1 of %2 changes reversed; %3 could not be moved back.</source>
        <translation>%1 von %2 Änderungen rückgängig gemacht; %3 konnten nicht zurückverschoben werden.</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be moved back to &apos;%2&apos;: %3.</source>
        <translation>Eintrag &apos;%1&apos; konnte nicht nach &apos;%2&apos; zurückverschoben werden: %3.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Left as they stood, as their cycle could not be completed: %1.</source>
        <translation>Belassen, wie sie waren, da ihr Ring von Umbenennungen nicht abgeschlossen werden konnte: %1.</translation>
    </message>
</context>
<context>
    <name>CZoomTextDlg</name>
    <message>
        <source>Zoom Text</source>
        <translation>Text vergrößern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ContextHelp</name>
    <message>
        <source>Folder navigator</source>
        <translation>Ordnernavigator</translation>
    </message>
    <message>
        <source>List of files eligible for renaming</source>
        <translation>Liste der Dateien, die umbenannt werden können</translation>
    </message>
    <message>
        <source>Regular Expression &quot;match&quot; pattern</source>
        <translation>Suchmuster des regulären Ausdrucks</translation>
    </message>
    <message>
        <source>Regular Expression &quot;replace&quot; pattern</source>
        <translation>Ersetzungsmuster des regulären Ausdrucks</translation>
    </message>
    <message>
        <source>Keep or remove the filename</source>
        <translation>Dateinamen behalten oder entfernen</translation>
    </message>
    <message>
        <source>Use a fixed filename</source>
        <translation>Einen festen Dateinamen verwenden</translation>
    </message>
    <message>
        <source>Use a fixed extension for a filename</source>
        <translation>Eine feste Endung für den Dateinamen verwenden</translation>
    </message>
    <message>
        <source>Change the case of a filename</source>
        <translation>Groß-/Kleinschreibung des Dateinamens ändern</translation>
    </message>
    <message>
        <source>Text to be replaced</source>
        <translation>Zu ersetzender Text</translation>
    </message>
    <message>
        <source>Text to replace with</source>
        <translation>Text, durch den ersetzt wird</translation>
    </message>
    <message>
        <source>Match/ignore case when performing repalcements</source>
        <translation>Groß-/Kleinschreibung beim Ersetzen beachten oder ignorieren</translation>
    </message>
    <message>
        <source>Remove all numerics from the filename</source>
        <translation>Alle Ziffern aus dem Dateinamen entfernen</translation>
    </message>
    <message>
        <source>Remove the first n characters</source>
        <translation>Die ersten n Zeichen entfernen</translation>
    </message>
    <message>
        <source>Remove the last n characters</source>
        <translation>Die letzten n Zeichen entfernen</translation>
    </message>
    <message>
        <source>Text to prepend to the filename</source>
        <translation>Text, der dem Dateinamen vorangestellt wird</translation>
    </message>
    <message>
        <source>Text to append to the filename</source>
        <translation>Text, der an den Dateinamen angehängt wird</translation>
    </message>
    <message>
        <source>Specify how to append autonumber text</source>
        <translation>Legt fest, wie die automatische Nummer angefügt wird</translation>
    </message>
    <message>
        <source>Autonumber start-number</source>
        <translation>Startnummer der automatischen Nummerierung</translation>
    </message>
    <message>
        <source>Autonumber increment (e.g. to number files in steps of 10)</source>
        <translation>Schrittweite der automatischen Nummerierung (z. B. um Dateien in Zehnerschritten zu nummerieren)</translation>
    </message>
    <message>
        <source>Autonumber padding (e.g. specify 4 to give numbers of 0001, 0002 etc.)</source>
        <translation>Stellenzahl der automatischen Nummer (z. B. 4 ergibt 0001, 0002 usw.)</translation>
    </message>
    <message>
        <source>Separator between filename and autonumber text</source>
        <translation>Trennzeichen zwischen Dateiname und automatischer Nummer</translation>
    </message>
    <message>
        <source>Let Replace change case: \U or \L up to \E, \u or \l for one character (\U\1: the first group in capitals)</source>
        <translation>Ersetzen darf die Groß-/Kleinschreibung ändern: \U oder \L bis \E, \u oder \l für ein Zeichen (\U\1: die erste Gruppe in Großbuchstaben)</translation>
    </message>
    <message>
        <source>With Recursive ticked, start the numbering again in each folder</source>
        <translation>Bei angehaktem „Rekursiv“ die Nummerierung in jedem Ordner neu beginnen</translation>
    </message>
    <message>
        <source>Pattern to list certain files/folders</source>
        <translation>Muster, um bestimmte Dateien/Ordner aufzulisten</translation>
    </message>
    <message>
        <source>Include folders in the list</source>
        <translation>Ordner in die Liste aufnehmen</translation>
    </message>
    <message>
        <source>Include files in the list</source>
        <translation>Dateien in die Liste aufnehmen</translation>
    </message>
    <message>
        <source>Include or exclude files in subfolders. Use with caution.</source>
        <translation>Dateien in Unterordnern einbeziehen oder ausschließen. Mit Vorsicht verwenden.</translation>
    </message>
    <message>
        <source>Choose a preset from this list</source>
        <translation>Eine Vorgabe aus dieser Liste wählen</translation>
    </message>
    <message>
        <source>Specify a new location for the renamed files to be COPIED to, leaving the original files unchanged.</source>
        <translation>Einen neuen Ort angeben, an den die umbenannten Dateien KOPIERT werden; die ursprünglichen Dateien bleiben unverändert.</translation>
    </message>
    <message>
        <source>Reset all criteria to default values</source>
        <translation>Alle Kriterien auf die Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Rename all selected files according to current criteria</source>
        <translation>Alle ausgewählten Dateien nach den aktuellen Kriterien umbenennen</translation>
    </message>
    <message>
        <source>Match/ignore case in regular expressions</source>
        <translation>Groß-/Kleinschreibung in regulären Ausdrücken beachten oder ignorieren</translation>
    </message>
    <message>
        <source>Include or exclude hidden files</source>
        <translation>Versteckte Dateien einbeziehen oder ausschließen</translation>
    </message>
    <message>
        <source>List of characters to remove from the filename</source>
        <translation>Liste der Zeichen, die aus dem Dateinamen entfernt werden</translation>
    </message>
    <message>
        <source>Specify which type of date to add to the filename</source>
        <translation>Legt fest, welche Art von Datum dem Dateinamen hinzugefügt wird</translation>
    </message>
    <message>
        <source>Choose a format for the date</source>
        <translation>Ein Format für das Datum wählen</translation>
    </message>
    <message>
        <source>Specify a separator to put between the filename and date</source>
        <translation>Ein Trennzeichen zwischen Dateiname und Datum angeben</translation>
    </message>
    <message>
        <source>Remove text up to this position</source>
        <translation>Text bis zu dieser Position entfernen</translation>
    </message>
    <message>
        <source>Remove text starting at this position</source>
        <translation>Text ab dieser Position entfernen</translation>
    </message>
    <message>
        <source>Insert text into a filename</source>
        <translation>Text in den Dateinamen einfügen</translation>
    </message>
    <message>
        <source>Insert text at position n</source>
        <translation>Text an Position n einfügen</translation>
    </message>
    <message>
        <source>Change the filename extension according to rules</source>
        <translation>Die Endung des Dateinamens nach Regeln ändern</translation>
    </message>
    <message>
        <source>Remove all text from the filename</source>
        <translation>Den ganzen Text aus dem Dateinamen entfernen</translation>
    </message>
    <message>
        <source>Remove all symbols from the filename (see help file for list of symbols)</source>
        <translation>Alle Symbole aus dem Dateinamen entfernen (die Liste der Symbole steht in der Hilfe)</translation>
    </message>
    <message>
        <source>Separate date segments which this text</source>
        <translation>Die Teile des Datums durch diesen Text trennen</translation>
    </message>
    <message>
        <source>Remove all characters beyond 127 in the ASCII table</source>
        <translation>Alle Zeichen jenseits von 127 in der ASCII-Tabelle entfernen</translation>
    </message>
    <message>
        <source>Prefix or suffix the filename with the name of the parent folder</source>
        <translation>Den Namen des übergeordneten Ordners vor oder hinter den Dateinamen setzen</translation>
    </message>
    <message>
        <source>Separate the filename and folder name by this text</source>
        <translation>Dateiname und Ordnername durch diesen Text trennen</translation>
    </message>
    <message>
        <source>Specify the type of date to include</source>
        <translation>Legt die Art des einzufügenden Datums fest</translation>
    </message>
    <message>
        <source>Specify a space-separated list of words to remove from the filename</source>
        <translation>Eine durch Leerzeichen getrennte Liste von Wörtern, die aus dem Dateinamen entfernt werden</translation>
    </message>
    <message>
        <source>Tick this box to include the century in the dates (e.g. 20 instead of 2004)</source>
        <translation>Anhaken, um das Jahrhundert in die Datumsangaben aufzunehmen (z. B. 2004 statt 04)</translation>
    </message>
    <message>
        <source>Insert autonumber text at this position</source>
        <translation>Die automatische Nummer an dieser Position einfügen</translation>
    </message>
    <message>
        <source>Custom format for autodate text. See help file for full syntax.</source>
        <translation>Eigenes Format für das automatische Datum. Die vollständige Syntax steht in der Hilfe.</translation>
    </message>
    <message>
        <source>. Tag tokens: &lt;Name&gt;, &lt;Name:FORMAT&gt;, &lt;Name|fallback&gt; (e.g. &lt;Artist&gt;, &lt;Track:2&gt;, &lt;Taken:%Y%m%d&gt;, &lt;Album|Unknown&gt;); &lt;&lt; is a plain &lt;. Options &gt; Tags... lists them.</source>
        <translation>. Tag-Platzhalter: &lt;Name&gt;, &lt;Name:FORMAT&gt;, &lt;Name|Ersatz&gt; (z. B. &lt;Artist&gt;, &lt;Track:2&gt;, &lt;Taken:%Y%m%d&gt;, &lt;Album|Unbekannt&gt;); &lt;&lt; ist ein einfaches &lt;. Optionen &gt; Tags... listet sie auf.</translation>
    </message>
</context>
<context>
    <name>DescribeClashes</name>
    <message>
        <source>Two or more entries would get the same name; nothing was renamed.</source>
        <translation>Zwei oder mehr Einträge würden denselben Namen erhalten; nichts wurde umbenannt.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>&apos;%1&apos; from %2</source>
        <translation>&apos;%1&apos; aus %2</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
</context>
<context>
    <name>DescribePatternError</name>
    <message>
        <source>Regular expression is invalid at offset %1: %2</source>
        <translation>Der reguläre Ausdruck ist an Position %1 ungültig: %2</translation>
    </message>
</context>
<context>
    <name>DescribeScanError</name>
    <message>
        <source>Folder &apos;%1&apos; could not be read: %2</source>
        <translation>Ordner &apos;%1&apos; konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>DropDown</name>
    <message>
        <source>Keep</source>
        <translation>Lassen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Wortanfänge groß</translation>
    </message>
    <message>
        <source>No Accents</source>
        <translation>Ohne Akzente</translation>
    </message>
    <message>
        <source>NFC</source>
        <translation>NFC</translation>
    </message>
    <message>
        <source>NFD</source>
        <translation>NFD</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Creation</source>
        <translation>Erstellung</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Zugriff</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>DMY</source>
        <translation>DMY</translation>
    </message>
    <message>
        <source>DMY HM</source>
        <translation>DMY HM</translation>
    </message>
    <message>
        <source>DMY HMS</source>
        <translation>DMY HMS</translation>
    </message>
    <message>
        <source>MDY</source>
        <translation>MDY</translation>
    </message>
    <message>
        <source>MDY HM</source>
        <translation>MDY HM</translation>
    </message>
    <message>
        <source>MDY HMS</source>
        <translation>MDY HMS</translation>
    </message>
    <message>
        <source>YMD</source>
        <translation>YMD</translation>
    </message>
    <message>
        <source>YMD HM</source>
        <translation>YMD HM</translation>
    </message>
    <message>
        <source>YMD HMS</source>
        <translation>YMD HMS</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Pre.+Suff.</source>
        <translation>Präf.+Suff.</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Zusätzlich</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Base 2 (Binary)</source>
        <translation>Basis 2 (binär)</translation>
    </message>
    <message>
        <source>Base 8 (Octal)</source>
        <translation>Basis 8 (oktal)</translation>
    </message>
    <message>
        <source>Base 10 (Decimal)</source>
        <translation>Basis 10 (dezimal)</translation>
    </message>
    <message>
        <source>Base 16 (Hex)</source>
        <translation>Basis 16 (hex)</translation>
    </message>
    <message>
        <source>Base %1</source>
        <translation>Basis %1</translation>
    </message>
</context>
<context>
    <name>Favourites</name>
    <message>
        <source>Favourite %1 could not be read: %2</source>
        <translation>Favorit %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Favourite %1 could not be read</source>
        <translation>Favorit %1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Favourite %1 could not be saved: %2</source>
        <translation>Favorit %1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Favourite %1 could not be saved</source>
        <translation>Favorit %1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Open Favourite was cancelled</source>
        <translation>Öffnen des Favoriten wurde abgebrochen</translation>
    </message>
    <message>
        <source>Favourite %1 opened</source>
        <translation>Favorit %1 geöffnet</translation>
    </message>
    <message>
        <source>Favourite %1 saved</source>
        <translation>Favorit %1 gespeichert</translation>
    </message>
    <message>
        <source>New Favourite was cancelled</source>
        <translation>Neuer Favorit wurde abgebrochen</translation>
    </message>
    <message>
        <source>New Favourite %1 saved</source>
        <translation>Neuer Favorit %1 gespeichert</translation>
    </message>
    <message>
        <source>Favourites file could not be found, and will be removed from the Most Recent Files list.</source>
        <translation>Die Favoriten-Datei wurde nicht gefunden und wird aus der Liste der zuletzt verwendeten Dateien entfernt.</translation>
    </message>
</context>
<context>
    <name>FavouritesFile</name>
    <message>
        <source>unknown section [%1]</source>
        <translation>unbekannter Abschnitt [%1]</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot; before any section</source>
        <translation>unbekannter Schlüssel &quot;%1&quot; vor jedem Abschnitt</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot; in [%2]</source>
        <translation>unbekannter Schlüssel &quot;%1&quot; in [%2]</translation>
    </message>
    <message>
        <source>%1 holds no section of a favourites file</source>
        <translation>%1 enthält keinen Abschnitt einer Favoriten-Datei</translation>
    </message>
    <message>
        <source>Cannot open %1: No such file or directory</source>
        <translation>%1 kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden</translation>
    </message>
</context>
<context>
    <name>FileBytes</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot create a temporary file beside %1: %2</source>
        <translation>Neben %1 kann keine temporäre Datei angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot set the permissions for %1: %2</source>
        <translation>Die Rechte von %1 können nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>FileKindName</name>
    <message>
        <source>a file</source>
        <translation>eine Datei</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>no file or folder</source>
        <translation>weder Datei noch Ordner</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The manual page &quot;%1&quot; was not found. The manual belongs in share/moxtane/help beside the program&apos;s folder; reinstalling Moxtane puts it there.</source>
        <translation>Die Handbuchseite &quot;%1&quot; wurde nicht gefunden. Das Handbuch gehört nach share/moxtane/help neben dem Ordner des Programms; eine neue Installation von Moxtane legt es dorthin.</translation>
    </message>
    <message>
        <source>No program could open the manual page %1.</source>
        <translation>Kein Programm konnte die Handbuchseite %1 öffnen.</translation>
    </message>
</context>
<context>
    <name>InvalidNamesMessage</name>
    <message>
        <source>One or more new names cannot be used on this file system: they are empty, are &quot;.&quot; or &quot;..&quot;, are longer than 255 bytes, or contain one of these characters: /:*\?&quot;&lt;&gt;|</source>
        <translation>Ein oder mehrere neue Namen sind auf diesem Dateisystem nicht möglich: sie sind leer, sind &quot;.&quot; oder &quot;..&quot;, sind länger als 255 Bytes oder enthalten eines dieser Zeichen: /:*\?&quot;&lt;&gt;|</translation>
    </message>
    <message>
        <source>One or more new names cannot be used on this file system: they contain &quot;/&quot;, are empty, are &quot;.&quot; or &quot;..&quot;, or are longer than 255 bytes.</source>
        <translation>Ein oder mehrere neue Namen sind auf diesem Dateisystem nicht möglich: sie enthalten &quot;/&quot;, sind leer, sind &quot;.&quot; oder &quot;..&quot; oder sind länger als 255 Bytes.</translation>
    </message>
</context>
<context>
    <name>KnownTagNames</name>
    <message>
        <source>camera maker</source>
        <translation>Kamerahersteller</translation>
    </message>
    <message>
        <source>camera model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>lens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>ISO speed</source>
        <translation>ISO-Empfindlichkeit</translation>
    </message>
    <message>
        <source>aperture, e.g. 2.8</source>
        <translation>Blende, z. B. 2.8</translation>
    </message>
    <message>
        <source>exposure time, e.g. 1/250 (&quot;/&quot; becomes &quot;_&quot;)</source>
        <translation>Belichtungszeit, z. B. 1/250 (&quot;/&quot; wird zu &quot;_&quot;)</translation>
    </message>
    <message>
        <source>focal length in mm</source>
        <translation>Brennweite in mm</translation>
    </message>
    <message>
        <source>image width in pixels</source>
        <translation>Bildbreite in Pixeln</translation>
    </message>
    <message>
        <source>image height in pixels</source>
        <translation>Bildhöhe in Pixeln</translation>
    </message>
    <message>
        <source>EXIF orientation, 1 to 8</source>
        <translation>EXIF-Ausrichtung, 1 bis 8</translation>
    </message>
    <message>
        <source>date taken; &lt;Taken:%Y-%m-%d&gt; takes a strftime format</source>
        <translation>Aufnahmedatum; &lt;Taken:%Y-%m-%d&gt; nimmt ein strftime-Format</translation>
    </message>
    <message>
        <source>latitude in degrees</source>
        <translation>Breitengrad in Grad</translation>
    </message>
    <message>
        <source>longitude in degrees</source>
        <translation>Längengrad in Grad</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>album artist</source>
        <translation>Album-Interpret</translation>
    </message>
    <message>
        <source>album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>track number; &lt;Track:2&gt; pads to two digits</source>
        <translation>Titelnummer; &lt;Track:2&gt; füllt auf zwei Ziffern auf</translation>
    </message>
    <message>
        <source>disc number</source>
        <translation>CD-Nummer</translation>
    </message>
    <message>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>length, e.g. 3m25s</source>
        <translation>Dauer, z. B. 3m25s</translation>
    </message>
    <message>
        <source>bit rate in kbit/s</source>
        <translation>Bitrate in kbit/s</translation>
    </message>
    <message>
        <source>CRC-32 of the file</source>
        <translation>CRC-32 der Datei</translation>
    </message>
    <message>
        <source>MD5 of the file</source>
        <translation>MD5 der Datei</translation>
    </message>
    <message>
        <source>SHA-256 of the file; &lt;SHA256:8&gt; keeps 8 digits</source>
        <translation>SHA-256 der Datei; &lt;SHA256:8&gt; behält 8 Ziffern</translation>
    </message>
</context>
<context>
    <name>MatchLimitMessage</name>
    <message numerus="yes">
        <source>The regular expression took too long on %n name: they keep their names and are marked invalid. Try a simpler pattern.</source>
        <translation>
            <numerusform>Der reguläre Ausdruck brauchte bei %n Namen zu lange: sie behalten ihre Namen und werden als ungültig markiert. Versuchen Sie ein einfacheres Muster.</numerusform>
            <numerusform>Der reguläre Ausdruck brauchte bei %n Namen zu lange: sie behalten ihre Namen und werden als ungültig markiert. Versuchen Sie ein einfacheres Muster.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The regular expression took too long on %n names: they keep their names and are marked invalid. Try a simpler pattern.</source>
        <translation>
            <numerusform>Der reguläre Ausdruck brauchte bei %n Namen zu lange: sie behalten ihre Namen und werden als ungültig markiert. Versuchen Sie ein einfacheres Muster.</numerusform>
            <numerusform>Der reguläre Ausdruck brauchte bei %n Namen zu lange: sie behalten ihre Namen und werden als ungültig markiert. Versuchen Sie ein einfacheres Muster.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NameList</name>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>Zeile %1: ein Feld in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>line %1: a quoted field is followed by more than a comma or the line&apos;s end</source>
        <translation>Zeile %1: auf ein Feld in Anführungszeichen folgt mehr als ein Komma oder das Zeilenende</translation>
    </message>
    <message>
        <source>line %1: a quote inside a field that does not start with one</source>
        <translation>Zeile %1: ein Anführungszeichen in einem Feld, das nicht mit einem beginnt</translation>
    </message>
    <message>
        <source>line %1: %2 fields, not the two old,new</source>
        <translation>Zeile %1: %2 Felder statt der zwei alt,neu</translation>
    </message>
    <message>
        <source>%1 for %2: one new name per listed entry is needed</source>
        <translation>%1 für %2: es wird ein neuer Name je aufgelisteten Eintrag gebraucht</translation>
    </message>
    <message>
        <source>%1 name</source>
        <translation>%1 Name</translation>
    </message>
    <message>
        <source>%1 names</source>
        <translation>%1 Namen</translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation>%1 Eintrag</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is no listed entry</source>
        <translation>Zeile %1: &apos;%2&apos; ist kein aufgelisteter Eintrag</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is named a second time</source>
        <translation>Zeile %1: &apos;%2&apos; wird ein zweites Mal genannt</translation>
    </message>
</context>
<context>
    <name>ReadingTagsMessage</name>
    <message>
        <source>Reading tags: %1 of %2</source>
        <translation>Tags werden gelesen: %1 von %2</translation>
    </message>
</context>
<context>
    <name>moxtane-cli</name>
    <message>
        <source>Folder &apos;%1&apos; does not exist</source>
        <translation>Ordner &apos;%1&apos; existiert nicht</translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; cannot be opened: %2</source>
        <translation>Ordner &apos;%1&apos; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be moved back to &apos;%2&apos;: %3.</source>
        <translation>Eintrag &apos;%1&apos; konnte nicht nach &apos;%2&apos; zurückverschoben werden: %3.</translation>
    </message>
    <message>
        <source>Nothing to undo.</source>
        <translation>Nichts rückgängig zu machen.</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; would be moved by the run</source>
        <translation>Das Protokoll &apos;%1&apos; würde durch den Lauf verschoben</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no file</source>
        <translation>&apos;%1&apos; ist keine Datei</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unknown key &apos;%1/%2&apos;</source>
        <translation>Unbekannter Schlüssel &apos;%1/%2&apos;</translation>
    </message>
    <message>
        <source>No folder given (and no General/Path in the favourites file)</source>
        <translation>Kein Ordner angegeben (und kein General/Path in der Favoriten-Datei)</translation>
    </message>
    <message>
        <source>Logical sorting is not available (the companion library cannot be loaded)</source>
        <translation>Die natürliche Sortierung ist nicht verfügbar (die Begleitbibliothek kann nicht geladen werden)</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;. Try --help.</source>
        <translation>Unbekannte Option &apos;%1&apos;. Siehe --help.</translation>
    </message>
    <message>
        <source>Only one --favourite can be given</source>
        <translation>Nur ein --favourite kann angegeben werden</translation>
    </message>
    <message>
        <source>--set needs SECTION/KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--set braucht SECTION/KEY=VALUE, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown sort column &apos;%1&apos;</source>
        <translation>Unbekannte Sortierspalte &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--on-error takes skip or abort, not &apos;%1&apos;</source>
        <translation>--on-error nimmt skip oder abort, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--names-from, --csv and --edit exclude each other</source>
        <translation>--names-from, --csv und --edit schließen einander aus</translation>
    </message>
    <message>
        <source>%1 needs a file</source>
        <translation>%1 braucht eine Datei</translation>
    </message>
    <message>
        <source>--progress and --no-progress exclude each other</source>
        <translation>--progress und --no-progress schließen einander aus</translation>
    </message>
    <message>
        <source>Only one FOLDER can be given</source>
        <translation>Nur ein FOLDER kann angegeben werden</translation>
    </message>
    <message>
        <source>--list and --apply exclude each other</source>
        <translation>--list und --apply schließen einander aus</translation>
    </message>
    <message>
        <source>%1 needs --apply</source>
        <translation>%1 braucht --apply</translation>
    </message>
    <message>
        <source>--journal needs a file</source>
        <translation>--journal braucht eine Datei</translation>
    </message>
    <message>
        <source>--tags takes one file and no folder, criteria, --list, --apply or --undo</source>
        <translation>--tags nimmt eine Datei und keinen Ordner, keine Kriterien, kein --list, --apply oder --undo</translation>
    </message>
    <message>
        <source>--list takes no new names</source>
        <translation>--list nimmt keine neuen Namen</translation>
    </message>
    <message>
        <source>--undo takes no folder, criteria, --list or --apply</source>
        <translation>--undo nimmt keinen Ordner, keine Kriterien, kein --list oder --apply</translation>
    </message>
    <message>
        <source>--undo needs a journal file</source>
        <translation>--undo braucht eine Protokolldatei</translation>
    </message>
    <message>
        <source>Renames the entries of a folder by the criteria of a favourites file.
Without --list or --apply, prints SUBDIR, NAME, NEWNAME and STATUS for every entry.</source>
        <translation>Benennt die Einträge eines Ordners nach den Kriterien einer Favoriten-Datei um.
Ohne --list oder --apply wird für jeden Eintrag SUBDIR, NAME, NEWNAME und STATUS ausgegeben.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Die Version zeigen.</translation>
    </message>
    <message>
        <source>Load the criteria from a favourites file; FOLDER defaults to its General/Path.</source>
        <translation>Die Kriterien aus einer Favoriten-Datei laden; FOLDER ist ohne Angabe ihr General/Path.</translation>
    </message>
    <message>
        <source>Set one criteria key as a favourites file holds it; VALUE is taken exactly as given. Repeatable, applied in order after --favourite. --keys lists the keys.</source>
        <translation>Einen Kriterienschlüssel setzen, wie eine Favoriten-Datei ihn enthält; VALUE wird genau so genommen, wie angegeben. Wiederholbar, der Reihe nach nach --favourite angewandt. --keys listet die Schlüssel.</translation>
    </message>
    <message>
        <source>List every favourites section and key with its kind, default and, for modes, what each value means.</source>
        <translation>Jeden Abschnitt und Schlüssel der Favoriten mit Art, Vorgabe und, bei Modi, der Bedeutung jedes Werts auflisten.</translation>
    </message>
    <message>
        <source>Tick the replacement&apos;s Match Case box (Replacements/Replace is then case-sensitive); favourites files do not store it.</source>
        <translation>Das Feld Groß/klein des Ersetzens anhaken (Replacements/Replace unterscheidet dann Groß- und Kleinschreibung); Favoriten-Dateien speichern es nicht.</translation>
    </message>
    <message>
        <source>Ignore Folder Extensions.</source>
        <translation>Ordnerendungen ignorieren.</translation>
    </message>
    <message>
        <source>Sort column: name (default), newname, subdir, type, size, created, modified, length, taken.</source>
        <translation>Sortierspalte: name (Vorgabe), newname, subdir, type, size, created, modified, length, taken.</translation>
    </message>
    <message>
        <source>Descending order.</source>
        <translation>Absteigende Reihenfolge.</translation>
    </message>
    <message>
        <source>Number-aware order for name, newname and subdir.</source>
        <translation>Natürliche Reihenfolge (nach Zahlen) für name, newname und subdir.</translation>
    </message>
    <message>
        <source>Print the listed entries instead of a preview.</source>
        <translation>Die aufgelisteten Einträge statt einer Vorschau ausgeben.</translation>
    </message>
    <message>
        <source>Rename (or copy into the New Location) every listed entry.</source>
        <translation>Jeden aufgelisteten Eintrag umbenennen (oder in den neuen Ort kopieren).</translation>
    </message>
    <message>
        <source>Overwrite Target Files.</source>
        <translation>Zieldateien überschreiben.</translation>
    </message>
    <message>
        <source>What a failed entry does during --apply: skip (default) or abort (stops there and moves back what was renamed; copies made before the failure stay).</source>
        <translation>Was ein fehlgeschlagener Eintrag bei --apply bewirkt: skip (Vorgabe) oder abort (hält dort an und verschiebt Umbenanntes zurück; vor dem Fehler angelegte Kopien bleiben).</translation>
    </message>
    <message>
        <source>During --apply, keep up to N independent moves in flight at once (1 to 16; by default 16 on a network or FUSE file system, else 1).</source>
        <translation>Bei --apply bis zu N voneinander unabhängige Verschiebungen zugleich laufen lassen (1 bis 16; ohne Angabe 16 auf einem Netzwerk- oder FUSE-Dateisystem, sonst 1).</translation>
    </message>
    <message>
        <source>--moves-in-flight takes a number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--moves-in-flight nimmt eine Zahl von 1 bis %1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>During --apply, record the moves in FILE: a new file, or a journal already there.</source>
        <translation>Bei --apply die Verschiebungen in FILE festhalten: einer neuen Datei oder einem schon vorhandenen Protokoll.</translation>
    </message>
    <message>
        <source>Reverse the moves recorded in a journal file, last first.</source>
        <translation>Die in einer Protokolldatei festgehaltenen Verschiebungen rückgängig machen, die letzte zuerst.</translation>
    </message>
    <message>
        <source>Print every tag token (&lt;Artist&gt;, &lt;Model&gt;, &lt;MD5&gt;, ...) and its value for one file. Tokens in the criteria&apos;s texts take effect with -s Tags/Enabled=1 or a favourite saved with them on.</source>
        <translation>Jeden Tag-Platzhalter (&lt;Artist&gt;, &lt;Model&gt;, &lt;MD5&gt;, ...) und seinen Wert für eine Datei ausgeben. Platzhalter in den Texten der Kriterien wirken mit -s Tags/Enabled=1 oder einem mit ihnen gespeicherten Favoriten.</translation>
    </message>
    <message>
        <source>One JSON object per line instead of tab-separated text.</source>
        <translation>Ein JSON-Objekt je Zeile statt durch Tabulatoren getrenntem Text.</translation>
    </message>
    <message>
        <source>New names from FILE (&quot;-&quot;: standard input), one per line for the listed entries in list order.</source>
        <translation>Neue Namen aus FILE (&quot;-&quot;: Standardeingabe), einer je Zeile für die aufgelisteten Einträge in der Reihenfolge der Liste.</translation>
    </message>
    <message>
        <source>New names from a CSV file of old,new rows, old names relative to FOLDER.</source>
        <translation>Neue Namen aus einer CSV-Datei mit Zeilen alt,neu, alte Namen relativ zu FOLDER.</translation>
    </message>
    <message>
        <source>Edit the new names in $VISUAL, else $EDITOR, else vi, one line per entry.</source>
        <translation>Die neuen Namen in $VISUAL, sonst $EDITOR, sonst vi bearbeiten, eine Zeile je Eintrag.</translation>
    </message>
    <message>
        <source>Progress on standard error.</source>
        <translation>Fortschritt auf der Standardfehlerausgabe.</translation>
    </message>
    <message>
        <source>No progress on standard error.</source>
        <translation>Kein Fortschritt auf der Standardfehlerausgabe.</translation>
    </message>
    <message>
        <source>No summary line.</source>
        <translation>Keine Zusammenfassungszeile.</translation>
    </message>
    <message>
        <source>When another rename is running in a folder of --apply or --undo, exit with status 2 and change nothing instead of waiting for it.</source>
        <translation>Wenn in einem Ordner von --apply oder --undo schon ein anderes Umbenennen läuft, mit Status 2 enden und nichts ändern, statt darauf zu warten.</translation>
    </message>
    <message>
        <source>The folder to list.</source>
        <translation>Der aufzulistende Ordner.</translation>
    </message>
    <message>
        <source>
Example: preview a favourite with the numbers starting at 10, then rename:
  moxtane-cli -f holiday.qev -s Auto-Number/Start=10 ~/Pictures/Holiday
  moxtane-cli -f holiday.qev -s Auto-Number/Start=10 --apply --journal undo.tsv ~/Pictures/Holiday
</source>
        <translation>
Beispiel: Vorschau eines Favoriten mit Nummern ab 10, dann umbenennen:
  moxtane-cli -f urlaub.qev -s Auto-Number/Start=10 ~/Bilder/Urlaub
  moxtane-cli -f urlaub.qev -s Auto-Number/Start=10 --apply --journal undo.tsv ~/Bilder/Urlaub
</translation>
    </message>
    <message>
        <source>Reading tags:</source>
        <translation>Tags werden gelesen:</translation>
    </message>
    <message>
        <source>Listed</source>
        <translation>Aufgelistet</translation>
    </message>
    <message>
        <source>Cannot write the output: %1</source>
        <translation>Die Ausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1 takes 0 or 1, not &apos;%2&apos;</source>
        <translation>%1 nimmt 0 oder 1, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 takes a number from 0 to %2 (%3), not &apos;%4&apos;</source>
        <translation>%1 nimmt eine Zahl von 0 bis %2 (%3), nicht &apos;%4&apos;</translation>
    </message>
    <message>
        <source>%1 takes a number from %2 to %3, or nothing, not &apos;%4&apos;</source>
        <translation>%1 nimmt eine Zahl von %2 bis %3 oder nichts, nicht &apos;%4&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a folder</source>
        <translation>&apos;%1&apos; ist %2, kein Ordner</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be copied.</source>
        <translation>Eintrag &apos;%1&apos; konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Renamed</source>
        <translation>Umbenannt</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Zurückverschoben</translation>
    </message>
    <message>
        <source>Another rename is running in %1; nothing was changed.</source>
        <translation>In %1 läuft schon ein anderes Umbenennen; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is larger than 1 GiB</source>
        <translation>%1 ist größer als 1 GiB</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>die Standardeingabe</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>&apos;%1&apos; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder</source>
        <translation>&apos;%1&apos; ist ein Ordner</translation>
    </message>
    <message>
        <source>Cannot start the editor: %1</source>
        <translation>Der Editor kann nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Cannot wait for the editor: %1</source>
        <translation>Auf den Editor kann nicht gewartet werden: %1</translation>
    </message>
    <message>
        <source>The editor &apos;%1&apos; did not end normally; nothing was renamed</source>
        <translation>Der Editor &apos;%1&apos; endete nicht normal; nichts wurde umbenannt</translation>
    </message>
    <message>
        <source>A name holds a line break and cannot be edited as a line; use --csv</source>
        <translation>Ein Name enthält einen Zeilenumbruch und kann nicht als Zeile bearbeitet werden; verwenden Sie --csv</translation>
    </message>
    <message>
        <source>Cannot make a temporary file: %1</source>
        <translation>Es kann keine temporäre Datei angelegt werden: %1</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>&apos;%1&apos; kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
