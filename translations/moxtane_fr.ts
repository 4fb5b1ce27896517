<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>No update-check address is set. Add the web site&apos;s address as UpdateBase in the group [About] of %1.</source>
        <translation>Aucune adresse de recherche de mises à jour n&apos;est définie. Ajoutez l&apos;adresse du site comme UpdateBase dans le groupe [About] de %1.</translation>
    </message>
    <message>
        <source>The update-check page %1 could not be opened in a web browser.</source>
        <translation>La page de mises à jour %1 n&apos;a pu être ouverte dans aucun navigateur.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Visit the %1 Homepage</source>
        <translation>Visiter le site de %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No home page address is set. Add one as HomePage in the group [About] of %1.</source>
        <translation>Aucune adresse de site n&apos;est définie. Ajoutez-en une comme HomePage dans le groupe [About] de %1.</translation>
    </message>
    <message>
        <source>The home page %1 could not be opened in a web browser.</source>
        <translation>Le site %1 n&apos;a pu être ouvert dans aucun navigateur.</translation>
    </message>
</context>
<context>
    <name>CDialogCommands</name>
    <message>
        <source>Moxtane Favourites (*.qev)</source>
        <translation>Favoris Moxtane (*.qev)</translation>
    </message>
    <message>
        <source>Path does not exist: %1</source>
        <translation>Le chemin n&apos;existe pas : %1</translation>
    </message>
    <message>
        <source>Favourite %1 opened</source>
        <translation>Favori %1 ouvert</translation>
    </message>
    <message>
        <source>Jump to Path was cancelled</source>
        <translation>Aller au chemin a été annulé</translation>
    </message>
    <message>
        <source>Jumped to %1</source>
        <translation>Aller à %1 effectué</translation>
    </message>
    <message>
        <source>New Location</source>
        <translation>Nouvel emplacement</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
</context>
<context>
    <name>CEditNamesDlg</name>
    <message>
        <source>Edit New Names</source>
        <translation>Modifier les nouveaux noms</translation>
    </message>
    <message>
        <source>One new name per line, in the order of the names on the left</source>
        <translation>Un nouveau nom par ligne, dans l&apos;ordre des noms de gauche</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Remplacer par</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Replace &amp;All</source>
        <translation>&amp;Tout remplacer</translation>
    </message>
    <message>
        <source>&amp;Load from File...</source>
        <translation>&amp;Charger depuis un fichier...</translation>
    </message>
    <message>
        <source>%1 lines for %2 rows</source>
        <translation>%1 lignes pour %2 entrées</translation>
    </message>
    <message>
        <source>; %1 marked, the first line %2: %3</source>
        <translation>; %1 marquées, la première ligne %2 : %3</translation>
    </message>
    <message>
        <source>Line %1: &apos;%2&apos; is no selected entry.</source>
        <translation>Ligne %1 : « %2 » n&apos;est pas une entrée sélectionnée.</translation>
    </message>
    <message>
        <source>A new name holds a line break and cannot be edited as a line.</source>
        <translation>Un nouveau nom contient un saut de ligne et ne peut pas être modifié comme une ligne.</translation>
    </message>
    <message>
        <source>Load New Names</source>
        <translation>Charger les nouveaux noms</translation>
    </message>
    <message>
        <source>Names (*.txt *.csv);;CSV files (*.csv);;All files (*)</source>
        <translation>Noms (*.txt *.csv);;Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>CFileListInteraction</name>
    <message>
        <source>Sorry, you may only drag/drop single items.</source>
        <translation>Vous ne pouvez glisser-déposer qu&apos;une seule entrée à la fois.</translation>
    </message>
</context>
<context>
    <name>CFileListModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>Sub Dir.</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Créé</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Prise de vue</translation>
    </message>
    <message>
        <source>Another selected entry gets the same name; nothing is renamed while two entries clash</source>
        <translation>Une autre entrée sélectionnée reçoit le même nom ; rien n&apos;est renommé tant que deux entrées sont en conflit</translation>
    </message>
    <message>
        <source>A file or folder with this name already exists; a folder is never moved onto it</source>
        <translation>Un fichier ou un dossier de ce nom existe déjà ; un dossier n&apos;est jamais déplacé dessus</translation>
    </message>
    <message>
        <source>A file or folder with this name already exists; only a file there is replaced, and only when Overwrite Target Files is on</source>
        <translation>Un fichier ou un dossier de ce nom existe déjà ; seul un fichier est remplacé, et seulement si « Écraser les fichiers cibles » est activé</translation>
    </message>
    <message>
        <source>Missing tags: %1</source>
        <translation>Tags manquants : %1</translation>
    </message>
</context>
<context>
    <name>CFileTags</name>
    <message>
        <source>Audio: the tags cannot be read</source>
        <translation>Audio : les tags ne peuvent pas être lus</translation>
    </message>
    <message>
        <source>Audio: no audio stream found (a damaged file?)</source>
        <translation>Audio : aucun flux audio trouvé (un fichier endommagé ?)</translation>
    </message>
    <message>
        <source>Hash: cannot open the file</source>
        <translation>Empreinte : le fichier ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>Hash: cannot read the file</source>
        <translation>Empreinte : le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>EXIF: %1</source>
        <translation>EXIF : %1</translation>
    </message>
    <message>
        <source>EXIF: unreadable metadata</source>
        <translation>EXIF : métadonnées illisibles</translation>
    </message>
    <message>
        <source>Audio: unreadable tags</source>
        <translation>Audio : tags illisibles</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the tag readers could not be loaded: %1</source>
        <translation>les lecteurs de tags n&apos;ont pas pu être chargés : %1</translation>
    </message>
</context>
<context>
    <name>CFolderLocks</name>
    <message>
        <source>Another rename is running in %1; waiting...</source>
        <translation>Un autre renommage est en cours dans %1 ; attente...</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CIniFile</name>
    <message>
        <source>No file name</source>
        <translation>Aucun nom de fichier</translation>
    </message>
</context>
<context>
    <name>CJournalFile</name>
    <message>
        <source>Cannot write journal &apos;%1&apos;: %2</source>
        <translation>Impossible d&apos;écrire le journal &apos;%1&apos; : %2</translation>
    </message>
    <message>
        <source>it is %1, not a journal</source>
        <translation>c&apos;est %1, pas un journal</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; belongs to another user (uid %2); it is not used</source>
        <translation>Le journal &apos;%1&apos; appartient à un autre utilisateur (uid %2) ; il n&apos;est pas utilisé</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; may be written by group or others (mode %2); it is not used until they cannot (chmod go-w)</source>
        <translation>Le journal &apos;%1&apos; peut être modifié par le groupe ou les autres (mode %2) ; il n&apos;est utilisé qu&apos;une fois qu&apos;ils ne le peuvent plus (chmod go-w)</translation>
    </message>
    <message>
        <source>the file there is no journal; it was left as it is</source>
        <translation>le fichier qui s&apos;y trouve n&apos;est pas un journal ; il a été laissé tel quel</translation>
    </message>
    <message>
        <source>Cannot read journal &apos;%1&apos;: %2</source>
        <translation>Impossible de lire le journal &apos;%1&apos; : %2</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; is not a regular file (it is %2)</source>
        <translation>Le journal &apos;%1&apos; n&apos;est pas un fichier ordinaire (c&apos;est %2)</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; is larger than 256 MiB</source>
        <translation>Le journal &apos;%1&apos; dépasse 256 Mio</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; is being written to</source>
        <translation>Le journal &apos;%1&apos; est en cours d&apos;écriture</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; line %2 is malformed</source>
        <translation>La ligne %2 du journal &apos;%1&apos; est mal formée</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; line %2 was cut short (the run ended while it was written) and is left out: &apos;%3&apos;</source>
        <translation>La ligne %2 du journal &apos;%1&apos; est tronquée (l&apos;exécution s&apos;est arrêtée pendant son écriture) et est ignorée : &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>CJumpToPathDlg</name>
    <message>
        <source>The entered path must belonger than 2 characters.

Specify a folder by its full path, such as / or ~/Pictures</source>
        <translation>Le chemin saisi doit compter plus de 2 caractères.

Indiquez un dossier par son chemin complet, par exemple / ou ~/Images</translation>
    </message>
    <message>
        <source>Path does not exist.</source>
        <translation>Le chemin n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Jump Directly to Path</source>
        <translation>Aller directement au chemin</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Specify the full path name to display</source>
        <translation>Indiquez le chemin complet du dossier à afficher</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CLoadingTreeCtrl</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>A&amp;ctions</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Deselect All</source>
        <translation>Tout &amp;désélectionner</translation>
    </message>
    <message>
        <source>&amp;Jump to Path</source>
        <translation>&amp;Aller au chemin</translation>
    </message>
    <message>
        <source>&amp;Refresh Files</source>
        <translation>Actualiser les &amp;fichiers</translation>
    </message>
    <message>
        <source>Refresh &amp;Tree</source>
        <translation>Actualiser l&apos;a&amp;rborescence</translation>
    </message>
    <message>
        <source>&amp;Undo Rename</source>
        <translation>A&amp;nnuler le renommage</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;Edit New Names...</source>
        <translation>&amp;Modifier les nouveaux noms...</translation>
    </message>
    <message>
        <source>Rand&amp;om Sort</source>
        <translation>Tri aléat&amp;oire</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Always On &amp;Top</source>
        <translation>Toujours au &amp;premier plan</translation>
    </message>
    <message>
        <source>&amp;Favourites</source>
        <translation>&amp;Favoris</translation>
    </message>
    <message>
        <source>Save on E&amp;xit</source>
        <translation>Enregistrer en &amp;quittant</translation>
    </message>
    <message>
        <source>Store Pathname</source>
        <translation>Enregistrer le chemin</translation>
    </message>
    <message>
        <source>D&amp;isplay</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Gridlines</source>
        <translation>&amp;Quadrillage</translation>
    </message>
    <message>
        <source>&amp;Icons</source>
        <translation>&amp;Icônes</translation>
    </message>
    <message>
        <source>&amp;Highlight Active Criteria</source>
        <translation>&amp;Mettre en évidence les critères actifs</translation>
    </message>
    <message>
        <source>&amp;Warning Message</source>
        <translation>Message d&apos;&amp;avertissement</translation>
    </message>
    <message>
        <source>&amp;Confirmation Message</source>
        <translation>Message de &amp;confirmation</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Couleurs</translation>
    </message>
    <message>
        <source>New Name &amp;OK...</source>
        <translation>Nouveau nom &amp;valide...</translation>
    </message>
    <message>
        <source>New Name &amp;Invalid...</source>
        <translation>Nouveau nom &amp;invalide...</translation>
    </message>
    <message>
        <source>&amp;Active Criteria...</source>
        <translation>Critères &amp;actifs...</translation>
    </message>
    <message>
        <source>Full &amp;Row Select</source>
        <translation>Sélection de la &amp;ligne entière</translation>
    </message>
    <message>
        <source>&amp;XP-Style Sorting</source>
        <translation>Tri &amp;naturel</translation>
    </message>
    <message>
        <source>Over&amp;write Target Files</source>
        <translation>&amp;Écraser les fichiers cibles</translation>
    </message>
    <message>
        <source>Auto-Se&amp;lect Entries</source>
        <translation>&amp;Sélectionner les entrées automatiquement</translation>
    </message>
    <message>
        <source>I&amp;gnore Folder Extensions</source>
        <translation>I&amp;gnorer les extensions des dossiers</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Tip of the Day</source>
        <translation>&amp;Astuce du jour</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Rechercher des &amp;mises à jour</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Copy Filename+&amp;Extension to Clipboard</source>
        <translation>Copier nom+&amp;extension</translation>
    </message>
    <message>
        <source>Copy &amp;Filename to Clipboard</source>
        <translation>Copier le &amp;nom</translation>
    </message>
    <message>
        <source>T&amp;ag Tokens</source>
        <translation>&amp;Jetons de tags</translation>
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
        <translation>Un nom sélectionné contient un saut de ligne et ne peut pas être modifié comme une ligne.</translation>
    </message>
    <message>
        <source>Reg. Expr. (1)</source>
        <translation>Expr. rég. (1)</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Casse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Replace (3)</source>
        <translation>Rempl. (3)</translation>
    </message>
    <message>
        <source>With</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Case (4)</source>
        <translation>Casse (4)</translation>
    </message>
    <message>
        <source>Removals (5)</source>
        <translation>Suppressions (5)</translation>
    </message>
    <message>
        <source>First n chars</source>
        <translation>n premiers car.</translation>
    </message>
    <message>
        <source>Last n chars</source>
        <translation>n derniers car.</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Digits</source>
        <translation>Chiffres</translation>
    </message>
    <message>
        <source>Chars</source>
        <translation>Lettres</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symboles</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Accents</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Additions (6)</source>
        <translation>Ajouts (6)</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>at pos.</source>
        <translation>à la pos.</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>Auto Date (7)</source>
        <translation>Date (7)</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Fmt</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Sep.</source>
        <translation>Sép.</translation>
    </message>
    <message>
        <source>Seg.</source>
        <translation>Seg.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Perso.</translation>
    </message>
    <message>
        <source>Cent.</source>
        <translation>Siècle</translation>
    </message>
    <message>
        <source>Append Folder Name (8)</source>
        <translation>Nom du dossier (8)</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Numbering (9)</source>
        <translation>Numérotation (9)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Incr.</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>Pad</source>
        <translation>Chiffres</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>at</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Extension (10)</source>
        <translation>Extension (10)</translation>
    </message>
    <message>
        <source>Selections (11)</source>
        <translation>Sélection (11)</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Cachés</translation>
    </message>
    <message>
        <source>Recursive</source>
        <translation>Récursif</translation>
    </message>
    <message>
        <source>Min. Len.</source>
        <translation>Long. min.</translation>
    </message>
    <message>
        <source>New Location (12)</source>
        <translation>Nouvel emplacement (12)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Filename (2)</source>
        <translation>Fichier (2)</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>Off.</source>
        <translation>Déc.</translation>
    </message>
    <message>
        <source>Per folder</source>
        <translation>Par dossier</translation>
    </message>
    <message>
        <source>Reset %1</source>
        <translation>Réinitialiser %1</translation>
    </message>
    <message>
        <source>%1: Browse</source>
        <translation>%1 : Parcourir</translation>
    </message>
    <message>
        <source>Colour Updated. This change will not take effect until you restart the application.</source>
        <translation>Couleur modifiée. Ce changement ne prendra effet qu&apos;au prochain démarrage de l&apos;application.</translation>
    </message>
    <message>
        <source>criteria in effect</source>
        <translation>critères en vigueur</translation>
    </message>
    <message>
        <source>The tags of the selected files are still being read (%1 of %2): nothing was renamed. Rename when the status bar no longer says &quot;Reading tags&quot;.</source>
        <translation>Les tags des fichiers sélectionnés sont encore en cours de lecture (%1 sur %2) : rien n&apos;a été renommé. Renommez quand la barre d&apos;état n&apos;affiche plus « Lecture des tags ».</translation>
    </message>
    <message>
        <source>opened by a second start</source>
        <translation>ouvert par un second lancement</translation>
    </message>
</context>
<context>
    <name>CMoxtaneStatusBar</name>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Favourite</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>%1 Objects (%2 Selected)</source>
        <translation>%1 entrées (%2 sélectionnées)</translation>
    </message>
</context>
<context>
    <name>CPreviewController</name>
    <message>
        <source>Reading tags: %1 of %2</source>
        <translation>Lecture des tags : %1 sur %2</translation>
    </message>
    <message>
        <source>Regular Expression is invalid</source>
        <translation>L&apos;expression régulière n&apos;est pas valide</translation>
    </message>
</context>
<context>
    <name>CRenameCompleteDlg</name>
    <message>
        <source>Rename Operation Complete!</source>
        <translation>Renommage terminé !</translation>
    </message>
    <message>
        <source>Show This Message Again</source>
        <translation>Afficher de nouveau ce message</translation>
    </message>
    <message>
        <source>Tick this box to no longer receive confirmation messages</source>
        <translation>Décochez cette case pour ne plus recevoir de messages de confirmation</translation>
    </message>
</context>
<context>
    <name>CRenameRun</name>
    <message numerus="yes">
        <source>%n Entries successfully copied.</source>
        <translation>
            <numerusform>%n entrée copiée avec succès.</numerusform>
            <numerusform>%n entrées copiées avec succès.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Entries successfully renamed.</source>
        <translation>
            <numerusform>%n entrée renommée avec succès.</numerusform>
            <numerusform>%n entrées renommées avec succès.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Entries processed, %2 entries copied. %3 entries required no changes.</source>
        <translation>%1 entrées traitées, %2 entrées copiées. %3 entrées ne demandaient aucun changement.</translation>
    </message>
    <message>
        <source>%1 Entries processed, %2 entries renamed. %3 entries required no changes.</source>
        <translation>%1 entrées traitées, %2 entrées renommées. %3 entrées ne demandaient aucun changement.</translation>
    </message>
    <message numerus="yes">
        <source> %n failed.</source>
        <translation>
            <numerusform> %n en échec.</numerusform>
            <numerusform> %n en échec.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You are about to rename %n files and/or folders!</source>
        <translation>
            <numerusform>Vous êtes sur le point de renommer %n fichier ou dossier !</numerusform>
            <numerusform>Vous êtes sur le point de renommer %n fichiers et/ou dossiers !</numerusform>
        </translation>
    </message>
    <message>
        <source>Entry &apos;%1&apos; could not be moved back to &apos;%2&apos;: %3.</source>
        <translation>L&apos;entrée &apos;%1&apos; n&apos;a pas pu être remise à &apos;%2&apos; : %3.</translation>
    </message>
    <message numerus="yes">
        <source>Processed %n files...</source>
        <translation>
            <numerusform>%n fichier traité...</numerusform>
            <numerusform>%n fichiers traités...</numerusform>
        </translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be renamed.</source>
        <translation>L&apos;entrée &apos;%1&apos; n&apos;a pas pu être renommée.</translation>
    </message>
    <message>
        <source>Target item &apos;%1&apos; already exists.</source>
        <translation>La cible &apos;%1&apos; existe déjà.</translation>
    </message>
    <message>
        <source>Error Code: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Ignore this error and continue processing?</source>
        <translation>Ignorer cette erreur et poursuivre ?</translation>
    </message>
    <message>
        <source>%1 is not a valid Folder - please correct or clear.</source>
        <translation>%1 n&apos;est pas un dossier valide - veuillez le corriger ou l&apos;effacer.</translation>
    </message>
    <message>
        <source>New Location is invalid. Please correct or clear.</source>
        <translation>Le nouvel emplacement n&apos;est pas valide. Veuillez le corriger ou l&apos;effacer.</translation>
    </message>
    <message>
        <source>Rename Operation Cancelled</source>
        <translation>Renommage annulé</translation>
    </message>
    <message>
        <source>The rename this one waited for moved or replaced entries of this one; nothing was changed. List the folder again.</source>
        <translation>Le renommage attendu a déplacé ou remplacé des entrées de celui-ci ; rien n&apos;a été changé. Relisez le dossier.</translation>
    </message>
    <message>
        <source>Generating list of files for processing...</source>
        <translation>Création de la liste des fichiers à traiter...</translation>
    </message>
    <message>
        <source>Renaming Files and Folders...Please Wait...</source>
        <translation>Renommage des fichiers et dossiers... Veuillez patienter...</translation>
    </message>
    <message>
        <source>Would you like to reverse all the entries which were successfully renamed?</source>
        <translation>Voulez-vous annuler le renommage de toutes les entrées renommées avec succès ?</translation>
    </message>
</context>
<context>
    <name>CRenameWarningDlg</name>
    <message>
        <source>Warning! Files will be renamed!</source>
        <translation>Attention ! Des fichiers vont être renommés !</translation>
    </message>
    <message>
        <source>Show This Warning Again</source>
        <translation>Afficher de nouveau cet avertissement</translation>
    </message>
    <message>
        <source>Tick this box to prevent this warning from being displayed</source>
        <translation>Décochez cette case pour que cet avertissement ne s&apos;affiche plus</translation>
    </message>
    <message>
        <source>Please double-check that the files and/or folders you have selected are correct, and that the new filenames are as you intended.

This is your last opportunity to cancel!</source>
        <translation>Vérifiez bien que les fichiers et/ou dossiers sélectionnés sont les bons et que les nouveaux noms de fichiers sont ceux que vous souhaitez.

C&apos;est votre dernière occasion d&apos;annuler !</translation>
    </message>
</context>
<context>
    <name>CScanStatus</name>
    <message>
        <source>Scanning Folder %1... %2 found</source>
        <translation>Lecture du dossier %1... %2 trouvées</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Dossier : %1</translation>
    </message>
    <message>
        <source> - %1 folders could not be read</source>
        <translation> - %1 dossiers n&apos;ont pu être lus</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <source>not a folder</source>
        <translation>pas un dossier</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>open to other users</source>
        <translation>accessible à d&apos;autres utilisateurs</translation>
    </message>
    <message>
        <source>no private folder for the single-instance socket (%1); running on its own</source>
        <translation>aucun dossier privé pour le socket d&apos;instance unique (%1) ; fonctionne seul</translation>
    </message>
    <message>
        <source>cannot open %1: %2; running on its own</source>
        <translation>impossible d&apos;ouvrir %1 : %2 ; fonctionne seul</translation>
    </message>
    <message>
        <source>%1 is not this program&apos;s socket; running on its own, listening on %2</source>
        <translation>%1 n&apos;est pas le socket de ce programme ; fonctionne seul, à l&apos;écoute sur %2</translation>
    </message>
    <message>
        <source>another copy is running but does not answer</source>
        <translation>une autre instance tourne mais ne répond pas</translation>
    </message>
    <message>
        <source>cannot clear %1: %2</source>
        <translation>impossible de vider %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not this program&apos;s socket; listening on %2 instead</source>
        <translation>%1 n&apos;est pas le socket de ce programme ; à l&apos;écoute sur %2 à la place</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not this program&apos;s socket; a second start will not find this one</source>
        <translation>%1 n&apos;est pas le socket de ce programme ; un second démarrage ne trouvera pas cette instance</translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>impossible d&apos;écouter sur %1 : %2</translation>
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
        <translation>Jeton</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Signification</translation>
    </message>
    <message>
        <source>Click a token to put it into the text box that had the focus. &lt;Name|fallback&gt; gives the fallback when a file has no value; &lt;&lt; is a plain &lt;.</source>
        <translation>Cliquez sur un jeton pour l&apos;insérer dans la zone de texte qui avait le focus. &lt;Nom|défaut&gt; donne la valeur par défaut quand un fichier n&apos;a pas de valeur ; &lt;&lt; est un simple &lt;.</translation>
    </message>
    <message>
        <source>No entry selected: the values are those of the first selected entry.</source>
        <translation>Aucune entrée sélectionnée : les valeurs sont celles de la première entrée sélectionnée.</translation>
    </message>
</context>
<context>
    <name>CTipDlg</name>
    <message>
        <source>Trouble reading the tips file</source>
        <translation>Le fichier des astuces est illisible</translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation>Le fichier des astuces n&apos;est pas dans le dossier prévu</translation>
    </message>
    <message>
        <source>Tip of the Day</source>
        <translation>Astuce du jour</translation>
    </message>
    <message>
        <source>Did You Know?...</source>
        <translation>Le saviez-vous ?...</translation>
    </message>
    <message>
        <source>&amp;Show Tips on StartUp</source>
        <translation>&amp;Afficher les astuces au démarrage</translation>
    </message>
    <message>
        <source>Tick this box to no longer display tips on startup</source>
        <translation>Décochez cette case pour ne plus afficher les astuces au démarrage</translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation>Astuce &amp;suivante</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The tips file holds no tips.</source>
        <translation>Le fichier des astuces ne contient aucune astuce.</translation>
    </message>
</context>
<context>
    <name>CUndoResult</name>
    <message>
        <source>it no longer exists</source>
        <translation>elle n&apos;existe plus</translation>
    </message>
    <message>
        <source>another entry holds that name now</source>
        <translation>une autre entrée porte ce nom désormais</translation>
    </message>
    <message>
        <source>its cycle could not be completed, so it was left where it stood</source>
        <translation>son cycle n&apos;a pas pu être achevé, elle a donc été laissée où elle était</translation>
    </message>
    <message>
        <source>its old name is taken</source>
        <translation>son ancien nom est pris</translation>
    </message>
    <message>
        <source>Another rename is running; nothing was moved back.</source>
        <translation>Un autre renommage est en cours ; rien n&apos;a été remis en place.</translation>
    </message>
    <message>
        <source>Previous changes successfully reversed.</source>
        <translation>Modifications précédentes annulées avec succès.</translation>
    </message>
    <message>
        <source>%1 of %2 changes reversed; %3 could not be moved back.</source>
        <translation>%1 modifications sur %2 annulées ; %3 n&apos;ont pas pu être remises en place.</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be moved back to &apos;%2&apos;: %3.</source>
        <translation>L&apos;entrée &apos;%1&apos; n&apos;a pas pu être remise à &apos;%2&apos; : %3.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>Left as they stood, as their cycle could not be completed: %1.</source>
        <translation>Laissées telles quelles, car leur cycle n&apos;a pas pu être achevé : %1.</translation>
    </message>
</context>
<context>
    <name>CZoomTextDlg</name>
    <message>
        <source>Zoom Text</source>
        <translation>Agrandir le texte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ContextHelp</name>
    <message>
        <source>Folder navigator</source>
        <translation>Navigateur de dossiers</translation>
    </message>
    <message>
        <source>List of files eligible for renaming</source>
        <translation>Liste des fichiers pouvant être renommés</translation>
    </message>
    <message>
        <source>Regular Expression &quot;match&quot; pattern</source>
        <translation>Motif de recherche de l&apos;expression régulière</translation>
    </message>
    <message>
        <source>Regular Expression &quot;replace&quot; pattern</source>
        <translation>Motif de remplacement de l&apos;expression régulière</translation>
    </message>
    <message>
        <source>Keep or remove the filename</source>
        <translation>Garder ou supprimer le nom de fichier</translation>
    </message>
    <message>
        <source>Use a fixed filename</source>
        <translation>Utiliser un nom de fichier fixe</translation>
    </message>
    <message>
        <source>Use a fixed extension for a filename</source>
        <translation>Utiliser une extension fixe pour le nom de fichier</translation>
    </message>
    <message>
        <source>Change the case of a filename</source>
        <translation>Changer la casse du nom de fichier</translation>
    </message>
    <message>
        <source>Text to be replaced</source>
        <translation>Texte à remplacer</translation>
    </message>
    <message>
        <source>Text to replace with</source>
        <translation>Texte de remplacement</translation>
    </message>
    <message>
        <source>Match/ignore case when performing repalcements</source>
        <translation>Respecter ou ignorer la casse lors des remplacements</translation>
    </message>
    <message>
        <source>Remove all numerics from the filename</source>
        <translation>Supprimer tous les chiffres du nom de fichier</translation>
    </message>
    <message>
        <source>Remove the first n characters</source>
        <translation>Supprimer les n premiers caractères</translation>
    </message>
    <message>
        <source>Remove the last n characters</source>
        <translation>Supprimer les n derniers caractères</translation>
    </message>
    <message>
        <source>Text to prepend to the filename</source>
        <translation>Texte à placer avant le nom de fichier</translation>
    </message>
    <message>
        <source>Text to append to the filename</source>
        <translation>Texte à ajouter après le nom de fichier</translation>
    </message>
    <message>
        <source>Specify how to append autonumber text</source>
        <translation>Indique comment ajouter le numéro automatique</translation>
    </message>
    <message>
        <source>Autonumber start-number</source>
        <translation>Numéro de départ de la numérotation automatique</translation>
    </message>
    <message>
        <source>Autonumber increment (e.g. to number files in steps of 10)</source>
        <translation>Pas de la numérotation automatique (par ex. pour numéroter les fichiers de 10 en 10)</translation>
    </message>
    <message>
        <source>Autonumber padding (e.g. specify 4 to give numbers of 0001, 0002 etc.)</source>
        <translation>Nombre de chiffres du numéro automatique (par ex. 4 donne 0001, 0002, etc.)</translation>
    </message>
    <message>
        <source>Separator between filename and autonumber text</source>
        <translation>Séparateur entre le nom de fichier et le numéro automatique</translation>
    </message>
    <message>
        <source>Let Replace change case: \U or \L up to \E, \u or \l for one character (\U\1: the first group in capitals)</source>
        <translation>Permet au remplacement de changer la casse : \U ou \L jusqu&apos;à \E, \u ou \l pour un caractère (\U\1 : le premier groupe en majuscules)</translation>
    </message>
    <message>
        <source>With Recursive ticked, start the numbering again in each folder</source>
        <translation>Avec « Récursif » coché, recommencer la numérotation dans chaque dossier</translation>
    </message>
    <message>
        <source>Pattern to list certain files/folders</source>
        <translation>Motif pour lister certains fichiers/dossiers</translation>
    </message>
    <message>
        <source>Include folders in the list</source>
        <translation>Inclure les dossiers dans la liste</translation>
    </message>
    <message>
        <source>Include files in the list</source>
        <translation>Inclure les fichiers dans la liste</translation>
    </message>
    <message>
        <source>Include or exclude files in subfolders. Use with caution.</source>
        <translation>Inclure ou exclure les fichiers des sous-dossiers. À utiliser avec prudence.</translation>
    </message>
    <message>
        <source>Choose a preset from this list</source>
        <translation>Choisir un préréglage dans cette liste</translation>
    </message>
    <message>
        <source>Specify a new location for the renamed files to be COPIED to, leaving the original files unchanged.</source>
        <translation>Indiquer un nouvel emplacement où les fichiers renommés sont COPIÉS, les fichiers d&apos;origine restant inchangés.</translation>
    </message>
    <message>
        <source>Reset all criteria to default values</source>
        <translation>Remettre tous les critères à leurs valeurs par défaut</translation>
    </message>
    <message>
        <source>Rename all selected files according to current criteria</source>
        <translation>Renommer tous les fichiers sélectionnés selon les critères actuels</translation>
    </message>
    <message>
        <source>Match/ignore case in regular expressions</source>
        <translation>Respecter ou ignorer la casse dans les expressions régulières</translation>
    </message>
    <message>
        <source>Include or exclude hidden files</source>
        <translation>Inclure ou exclure les fichiers cachés</translation>
    </message>
    <message>
        <source>List of characters to remove from the filename</source>
        <translation>Liste des caractères à supprimer du nom de fichier</translation>
    </message>
    <message>
        <source>Specify which type of date to add to the filename</source>
        <translation>Indique quel type de date ajouter au nom de fichier</translation>
    </message>
    <message>
        <source>Choose a format for the date</source>
        <translation>Choisir un format pour la date</translation>
    </message>
    <message>
        <source>Specify a separator to put between the filename and date</source>
        <translation>Indiquer un séparateur entre le nom de fichier et la date</translation>
    </message>
    <message>
        <source>Remove text up to this position</source>
        <translation>Supprimer le texte jusqu&apos;à cette position</translation>
    </message>
    <message>
        <source>Remove text starting at this position</source>
        <translation>Supprimer le texte à partir de cette position</translation>
    </message>
    <message>
        <source>Insert text into a filename</source>
        <translation>Insérer du texte dans le nom de fichier</translation>
    </message>
    <message>
        <source>Insert text at position n</source>
        <translation>Insérer le texte à la position n</translation>
    </message>
    <message>
        <source>Change the filename extension according to rules</source>
        <translation>Changer l&apos;extension du nom de fichier selon des règles</translation>
    </message>
    <message>
        <source>Remove all text from the filename</source>
        <translation>Supprimer tout le texte du nom de fichier</translation>
    </message>
    <message>
        <source>Remove all symbols from the filename (see help file for list of symbols)</source>
        <translation>Supprimer tous les symboles du nom de fichier (la liste des symboles figure dans l&apos;aide)</translation>
    </message>
    <message>
        <source>Separate date segments which this text</source>
        <translation>Séparer les éléments de la date par ce texte</translation>
    </message>
    <message>
        <source>Remove all characters beyond 127 in the ASCII table</source>
        <translation>Supprimer tous les caractères au-delà de 127 dans la table ASCII</translation>
    </message>
    <message>
        <source>Prefix or suffix the filename with the name of the parent folder</source>
        <translation>Placer le nom du dossier parent avant ou après le nom de fichier</translation>
    </message>
    <message>
        <source>Separate the filename and folder name by this text</source>
        <translation>Séparer le nom de fichier et le nom du dossier par ce texte</translation>
    </message>
    <message>
        <source>Specify the type of date to include</source>
        <translation>Indique le type de date à inclure</translation>
    </message>
    <message>
        <source>Specify a space-separated list of words to remove from the filename</source>
        <translation>Liste de mots séparés par des espaces à supprimer du nom de fichier</translation>
    </message>
    <message>
        <source>Tick this box to include the century in the dates (e.g. 20 instead of 2004)</source>
        <translation>Cocher cette case pour inclure le siècle dans les dates (par ex. 2004 au lieu de 04)</translation>
    </message>
    <message>
        <source>Insert autonumber text at this position</source>
        <translation>Insérer le numéro automatique à cette position</translation>
    </message>
    <message>
        <source>Custom format for autodate text. See help file for full syntax.</source>
        <translation>Format personnalisé de la date automatique. La syntaxe complète figure dans l&apos;aide.</translation>
    </message>
    <message>
        <source>. Tag tokens: &lt;Name&gt;, &lt;Name:FORMAT&gt;, &lt;Name|fallback&gt; (e.g. &lt;Artist&gt;, &lt;Track:2&gt;, &lt;Taken:%Y%m%d&gt;, &lt;Album|Unknown&gt;); &lt;&lt; is a plain &lt;. Options &gt; Tags... lists them.</source>
        <translation>. Jetons de tags : &lt;Nom&gt;, &lt;Nom:FORMAT&gt;, &lt;Nom|repli&gt; (par ex. &lt;Artist&gt;, &lt;Track:2&gt;, &lt;Taken:%Y%m%d&gt;, &lt;Album|Inconnu&gt;) ; &lt;&lt; est un simple &lt;. Options &gt; Tags... les liste.</translation>
    </message>
</context>
<context>
    <name>DescribeClashes</name>
    <message>
        <source>Two or more entries would get the same name; nothing was renamed.</source>
        <translation>Deux entrées ou plus recevraient le même nom ; rien n&apos;a été renommé.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>&apos;%1&apos; from %2</source>
        <translation>&apos;%1&apos; depuis %2</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... et %1 autres.</translation>
    </message>
</context>
<context>
    <name>DescribePatternError</name>
    <message>
        <source>Regular expression is invalid at offset %1: %2</source>
        <translation>L&apos;expression régulière n&apos;est pas valide à la position %1 : %2</translation>
    </message>
</context>
<context>
    <name>DescribeScanError</name>
    <message>
        <source>Folder &apos;%1&apos; could not be read: %2</source>
        <translation>Le dossier &apos;%1&apos; n&apos;a pas pu être lu : %2</translation>
    </message>
</context>
<context>
    <name>DropDown</name>
    <message>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Idem</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Minuscules</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>Majuscules</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Initiales</translation>
    </message>
    <message>
        <source>No Accents</source>
        <translation>Sans accents</translation>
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
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>Creation</source>
        <translation>Création</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Accès</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Prise de vue</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuelle</translation>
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
        <translation>Perso.</translation>
    </message>
    <message>
        <source>Pre.+Suff.</source>
        <translation>Préf.+Suff.</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>En plus</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Base 2 (Binary)</source>
        <translation>Base 2 (bin.)</translation>
    </message>
    <message>
        <source>Base 8 (Octal)</source>
        <translation>Base 8 (oct.)</translation>
    </message>
    <message>
        <source>Base 10 (Decimal)</source>
        <translation>Base 10 (déc.)</translation>
    </message>
    <message>
        <source>Base 16 (Hex)</source>
        <translation>Base 16 (hexa)</translation>
    </message>
    <message>
        <source>Base %1</source>
        <translation>Base %1</translation>
    </message>
</context>
<context>
    <name>Favourites</name>
    <message>
        <source>Favourite %1 could not be read: %2</source>
        <translation>Le favori %1 n&apos;a pas pu être lu : %2</translation>
    </message>
    <message>
        <source>Favourite %1 could not be read</source>
        <translation>Le favori %1 n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>Favourite %1 could not be saved: %2</source>
        <translation>Le favori %1 n&apos;a pas pu être enregistré : %2</translation>
    </message>
    <message>
        <source>Favourite %1 could not be saved</source>
        <translation>Le favori %1 n&apos;a pas pu être enregistré</translation>
    </message>
    <message>
        <source>Open Favourite was cancelled</source>
        <translation>Ouverture du favori annulée</translation>
    </message>
    <message>
        <source>Favourite %1 opened</source>
        <translation>Favori %1 ouvert</translation>
    </message>
    <message>
        <source>Favourite %1 saved</source>
        <translation>Favori %1 enregistré</translation>
    </message>
    <message>
        <source>New Favourite was cancelled</source>
        <translation>Nouveau favori annulé</translation>
    </message>
    <message>
        <source>New Favourite %1 saved</source>
        <translation>Nouveau favori %1 enregistré</translation>
    </message>
    <message>
        <source>Favourites file could not be found, and will be removed from the Most Recent Files list.</source>
        <translation>Le fichier de favoris est introuvable et sera retiré de la liste des fichiers récents.</translation>
    </message>
</context>
<context>
    <name>FavouritesFile</name>
    <message>
        <source>unknown section [%1]</source>
        <translation>section inconnue [%1]</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot; before any section</source>
        <translation>clé inconnue &quot;%1&quot; avant toute section</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot; in [%2]</source>
        <translation>clé inconnue &quot;%1&quot; dans [%2]</translation>
    </message>
    <message>
        <source>%1 holds no section of a favourites file</source>
        <translation>%1 ne contient aucune section d&apos;un fichier de favoris</translation>
    </message>
    <message>
        <source>Cannot open %1: No such file or directory</source>
        <translation>Impossible d&apos;ouvrir %1 : aucun fichier ou dossier de ce nom</translation>
    </message>
</context>
<context>
    <name>FileBytes</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot create a temporary file beside %1: %2</source>
        <translation>Impossible de créer un fichier temporaire à côté de %1 : %2</translation>
    </message>
    <message>
        <source>Cannot set the permissions for %1: %2</source>
        <translation>Impossible de définir les droits de %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>Impossible de remplacer %1 : %2</translation>
    </message>
</context>
<context>
    <name>FileKindName</name>
    <message>
        <source>a file</source>
        <translation>un fichier</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>un lien symbolique</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>un FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>un périphérique caractère</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>un périphérique bloc</translation>
    </message>
    <message>
        <source>no file or folder</source>
        <translation>ni un fichier ni un dossier</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The manual page &quot;%1&quot; was not found. The manual belongs in share/moxtane/help beside the program&apos;s folder; reinstalling Moxtane puts it there.</source>
        <translation>La page du manuel « %1 » est introuvable. Le manuel se trouve dans share/moxtane/help à côté du dossier du programme ; réinstaller Moxtane l&apos;y remet.</translation>
    </message>
    <message>
        <source>No program could open the manual page %1.</source>
        <translation>Aucun programme n&apos;a pu ouvrir la page du manuel %1.</translation>
    </message>
</context>
<context>
    <name>InvalidNamesMessage</name>
    <message>
        <source>One or more new names cannot be used on this file system: they are empty, are &quot;.&quot; or &quot;..&quot;, are longer than 255 bytes, or contain one of these characters: /:*\?&quot;&lt;&gt;|</source>
        <translation>Un ou plusieurs nouveaux noms ne peuvent pas être utilisés sur ce système de fichiers : ils sont vides, valent &quot;.&quot; ou &quot;..&quot;, dépassent 255 octets ou contiennent l&apos;un de ces caractères : /:*\?&quot;&lt;&gt;|</translation>
    </message>
    <message>
        <source>One or more new names cannot be used on this file system: they contain &quot;/&quot;, are empty, are &quot;.&quot; or &quot;..&quot;, or are longer than 255 bytes.</source>
        <translation>Un ou plusieurs nouveaux noms ne peuvent pas être utilisés sur ce système de fichiers : ils contiennent &quot;/&quot;, sont vides, valent &quot;.&quot; ou &quot;..&quot;, ou dépassent 255 octets.</translation>
    </message>
</context>
<context>
    <name>KnownTagNames</name>
    <message>
        <source>camera maker</source>
        <translation>fabricant de l&apos;appareil</translation>
    </message>
    <message>
        <source>camera model</source>
        <translation>modèle de l&apos;appareil</translation>
    </message>
    <message>
        <source>lens</source>
        <translation>objectif</translation>
    </message>
    <message>
        <source>ISO speed</source>
        <translation>sensibilité ISO</translation>
    </message>
    <message>
        <source>aperture, e.g. 2.8</source>
        <translation>ouverture, p. ex. 2.8</translation>
    </message>
    <message>
        <source>exposure time, e.g. 1/250 (&quot;/&quot; becomes &quot;_&quot;)</source>
        <translation>temps de pose, p. ex. 1/250 (&quot;/&quot; devient &quot;_&quot;)</translation>
    </message>
    <message>
        <source>focal length in mm</source>
        <translation>focale en mm</translation>
    </message>
    <message>
        <source>image width in pixels</source>
        <translation>largeur de l&apos;image en pixels</translation>
    </message>
    <message>
        <source>image height in pixels</source>
        <translation>hauteur de l&apos;image en pixels</translation>
    </message>
    <message>
        <source>EXIF orientation, 1 to 8</source>
        <translation>orientation EXIF, de 1 à 8</translation>
    </message>
    <message>
        <source>date taken; &lt;Taken:%Y-%m-%d&gt; takes a strftime format</source>
        <translation>date de prise de vue ; &lt;Taken:%Y-%m-%d&gt; prend un format strftime</translation>
    </message>
    <message>
        <source>latitude in degrees</source>
        <translation>latitude en degrés</translation>
    </message>
    <message>
        <source>longitude in degrees</source>
        <translation>longitude en degrés</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>artiste</translation>
    </message>
    <message>
        <source>album artist</source>
        <translation>artiste de l&apos;album</translation>
    </message>
    <message>
        <source>album</source>
        <translation>album</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titre</translation>
    </message>
    <message>
        <source>track number; &lt;Track:2&gt; pads to two digits</source>
        <translation>numéro de piste ; &lt;Track:2&gt; complète à deux chiffres</translation>
    </message>
    <message>
        <source>disc number</source>
        <translation>numéro de disque</translation>
    </message>
    <message>
        <source>year</source>
        <translation>année</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>genre</translation>
    </message>
    <message>
        <source>length, e.g. 3m25s</source>
        <translation>durée, p. ex. 3m25s</translation>
    </message>
    <message>
        <source>bit rate in kbit/s</source>
        <translation>débit en kbit/s</translation>
    </message>
    <message>
        <source>CRC-32 of the file</source>
        <translation>CRC-32 du fichier</translation>
    </message>
    <message>
        <source>MD5 of the file</source>
        <translation>MD5 du fichier</translation>
    </message>
    <message>
        <source>SHA-256 of the file; &lt;SHA256:8&gt; keeps 8 digits</source>
        <translation>SHA-256 du fichier ; &lt;SHA256:8&gt; garde 8 chiffres</translation>
    </message>
</context>
<context>
    <name>MatchLimitMessage</name>
    <message numerus="yes">
        <source>The regular expression took too long on %n name: they keep their names and are marked invalid. Try a simpler pattern.</source>
        <translation>
            <numerusform>L&apos;expression régulière a pris trop de temps sur %n nom : ils gardent leur nom et sont marqués non valides. Essayez un motif plus simple.</numerusform>
            <numerusform>L&apos;expression régulière a pris trop de temps sur %n noms : ils gardent leur nom et sont marqués non valides. Essayez un motif plus simple.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The regular expression took too long on %n names: they keep their names and are marked invalid. Try a simpler pattern.</source>
        <translation>
            <numerusform>L&apos;expression régulière a pris trop de temps sur %n nom : ils gardent leur nom et sont marqués non valides. Essayez un motif plus simple.</numerusform>
            <numerusform>L&apos;expression régulière a pris trop de temps sur %n noms : ils gardent leur nom et sont marqués non valides. Essayez un motif plus simple.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NameList</name>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>ligne %1 : un champ entre guillemets n&apos;est pas fermé</translation>
    </message>
    <message>
        <source>line %1: a quoted field is followed by more than a comma or the line&apos;s end</source>
        <translation>ligne %1 : un champ entre guillemets est suivi d&apos;autre chose qu&apos;une virgule ou la fin de ligne</translation>
    </message>
    <message>
        <source>line %1: a quote inside a field that does not start with one</source>
        <translation>ligne %1 : un guillemet dans un champ qui ne commence pas par un guillemet</translation>
    </message>
    <message>
        <source>line %1: %2 fields, not the two old,new</source>
        <translation>ligne %1 : %2 champs au lieu des deux ancien,nouveau</translation>
    </message>
    <message>
        <source>%1 for %2: one new name per listed entry is needed</source>
        <translation>%1 pour %2 : il faut un nouveau nom par entrée listée</translation>
    </message>
    <message>
        <source>%1 name</source>
        <translation>%1 nom</translation>
    </message>
    <message>
        <source>%1 names</source>
        <translation>%1 noms</translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation>%1 entrée</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 entrées</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is no listed entry</source>
        <translation>ligne %1 : &apos;%2&apos; n&apos;est pas une entrée listée</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is named a second time</source>
        <translation>ligne %1 : &apos;%2&apos; est nommée une seconde fois</translation>
    </message>
</context>
<context>
    <name>ReadingTagsMessage</name>
    <message>
        <source>Reading tags: %1 of %2</source>
        <translation>Lecture des tags : %1 sur %2</translation>
    </message>
</context>
<context>
    <name>moxtane-cli</name>
    <message>
        <source>Folder &apos;%1&apos; does not exist</source>
        <translation>Le dossier &apos;%1&apos; n&apos;existe pas</translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; cannot be opened: %2</source>
        <translation>Le dossier &apos;%1&apos; ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be moved back to &apos;%2&apos;: %3.</source>
        <translation>L&apos;entrée &apos;%1&apos; n&apos;a pas pu être remise à &apos;%2&apos; : %3.</translation>
    </message>
    <message>
        <source>Nothing to undo.</source>
        <translation>Rien à annuler.</translation>
    </message>
    <message>
        <source>Journal &apos;%1&apos; would be moved by the run</source>
        <translation>Le journal &apos;%1&apos; serait déplacé par l&apos;exécution</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no file</source>
        <translation>&apos;%1&apos; n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <source>Unknown key &apos;%1/%2&apos;</source>
        <translation>Clé inconnue &apos;%1/%2&apos;</translation>
    </message>
    <message>
        <source>No folder given (and no General/Path in the favourites file)</source>
        <translation>Aucun dossier indiqué (et pas de General/Path dans le fichier de favoris)</translation>
    </message>
    <message>
        <source>Logical sorting is not available (the companion library cannot be loaded)</source>
        <translation>Le tri naturel n&apos;est pas disponible (la bibliothèque associée ne peut pas être chargée)</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;. Try --help.</source>
        <translation>Option inconnue &apos;%1&apos;. Essayez --help.</translation>
    </message>
    <message>
        <source>Only one --favourite can be given</source>
        <translation>Un seul --favourite peut être indiqué</translation>
    </message>
    <message>
        <source>--set needs SECTION/KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--set attend SECTION/KEY=VALUE, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown sort column &apos;%1&apos;</source>
        <translation>Colonne de tri inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--on-error takes skip or abort, not &apos;%1&apos;</source>
        <translation>--on-error prend skip ou abort, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--names-from, --csv and --edit exclude each other</source>
        <translation>--names-from, --csv et --edit s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>%1 needs a file</source>
        <translation>%1 attend un fichier</translation>
    </message>
    <message>
        <source>--progress and --no-progress exclude each other</source>
        <translation>--progress et --no-progress s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>Only one FOLDER can be given</source>
        <translation>Un seul FOLDER peut être indiqué</translation>
    </message>
    <message>
        <source>--list and --apply exclude each other</source>
        <translation>--list et --apply s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>%1 needs --apply</source>
        <translation>%1 attend --apply</translation>
    </message>
    <message>
        <source>--journal needs a file</source>
        <translation>--journal attend un fichier</translation>
    </message>
    <message>
        <source>--tags takes one file and no folder, criteria, --list, --apply or --undo</source>
        <translation>--tags prend un fichier et ni dossier, ni critères, ni --list, --apply ou --undo</translation>
    </message>
    <message>
        <source>--list takes no new names</source>
        <translation>--list ne prend pas de nouveaux noms</translation>
    </message>
    <message>
        <source>--undo takes no folder, criteria, --list or --apply</source>
        <translation>--undo ne prend ni dossier, ni critères, ni --list ou --apply</translation>
    </message>
    <message>
        <source>--undo needs a journal file</source>
        <translation>--undo attend un fichier journal</translation>
    </message>
    <message>
        <source>Renames the entries of a folder by the criteria of a favourites file.
Without --list or --apply, prints SUBDIR, NAME, NEWNAME and STATUS for every entry.</source>
        <translation>Renomme les entrées d&apos;un dossier selon les critères d&apos;un fichier de favoris.
Sans --list ni --apply, affiche SUBDIR, NAME, NEWNAME et STATUS pour chaque entrée.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>Afficher la version.</translation>
    </message>
    <message>
        <source>Load the criteria from a favourites file; FOLDER defaults to its General/Path.</source>
        <translation>Charger les critères d&apos;un fichier de favoris ; FOLDER vaut par défaut son General/Path.</translation>
    </message>
    <message>
        <source>Set one criteria key as a favourites file holds it; VALUE is taken exactly as given. Repeatable, applied in order after --favourite. --keys lists the keys.</source>
        <translation>Définir une clé de critères telle qu&apos;un fichier de favoris la contient ; VALUE est pris exactement tel quel. Répétable, appliqué dans l&apos;ordre après --favourite. --keys liste les clés.</translation>
    </message>
    <message>
        <source>List every favourites section and key with its kind, default and, for modes, what each value means.</source>
        <translation>Lister chaque section et clé des favoris avec son type, sa valeur par défaut et, pour les modes, le sens de chaque valeur.</translation>
    </message>
    <message>
        <source>Tick the replacement&apos;s Match Case box (Replacements/Replace is then case-sensitive); favourites files do not store it.</source>
        <translation>Cocher la case Casse du remplacement (Replacements/Replace distingue alors la casse) ; les fichiers de favoris ne la stockent pas.</translation>
    </message>
    <message>
        <source>Ignore Folder Extensions.</source>
        <translation>Ignorer les extensions des dossiers.</translation>
    </message>
    <message>
        <source>Sort column: name (default), newname, subdir, type, size, created, modified, length, taken.</source>
        <translation>Colonne de tri : name (par défaut), newname, subdir, type, size, created, modified, length, taken.</translation>
    </message>
    <message>
        <source>Descending order.</source>
        <translation>Ordre décroissant.</translation>
    </message>
    <message>
        <source>Number-aware order for name, newname and subdir.</source>
        <translation>Ordre naturel (selon les nombres) pour name, newname et subdir.</translation>
    </message>
    <message>
        <source>Print the listed entries instead of a preview.</source>
        <translation>Afficher les entrées listées au lieu d&apos;un aperçu.</translation>
    </message>
    <message>
        <source>Rename (or copy into the New Location) every listed entry.</source>
        <translation>Renommer (ou copier dans le nouvel emplacement) chaque entrée listée.</translation>
    </message>
    <message>
        <source>Overwrite Target Files.</source>
        <translation>Écraser les fichiers cibles.</translation>
    </message>
    <message>
        <source>What a failed entry does during --apply: skip (default) or abort (stops there and moves back what was renamed; copies made before the failure stay).</source>
        <translation>Ce que fait une entrée en échec pendant --apply : skip (par défaut) ou abort (s&apos;arrête là et remet ce qui a été renommé ; les copies faites avant l&apos;échec restent).</translation>
    </message>
    <message>
        <source>During --apply, keep up to N independent moves in flight at once (1 to 16; by default 16 on a network or FUSE file system, else 1).</source>
        <translation>Pendant --apply, mener jusqu&apos;à N déplacements indépendants à la fois (de 1 à 16 ; par défaut 16 sur un système de fichiers réseau ou FUSE, 1 ailleurs).</translation>
    </message>
    <message>
        <source>--moves-in-flight takes a number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--moves-in-flight prend un nombre de 1 à %1, pas &apos;%2&apos;</translation>
    </message>
    <message>
        <source>During --apply, record the moves in FILE: a new file, or a journal already there.</source>
        <translation>Pendant --apply, enregistrer les déplacements dans FILE : un nouveau fichier, ou un journal déjà présent.</translation>
    </message>
    <message>
        <source>Reverse the moves recorded in a journal file, last first.</source>
        <translation>Annuler les déplacements enregistrés dans un fichier journal, le dernier d&apos;abord.</translation>
    </message>
    <message>
        <source>Print every tag token (&lt;Artist&gt;, &lt;Model&gt;, &lt;MD5&gt;, ...) and its value for one file. Tokens in the criteria&apos;s texts take effect with -s Tags/Enabled=1 or a favourite saved with them on.</source>
        <translation>Afficher chaque jeton de tag (&lt;Artist&gt;, &lt;Model&gt;, &lt;MD5&gt;, ...) et sa valeur pour un fichier. Les jetons dans les textes des critères prennent effet avec -s Tags/Enabled=1 ou un favori enregistré avec eux.</translation>
    </message>
    <message>
        <source>One JSON object per line instead of tab-separated text.</source>
        <translation>Un objet JSON par ligne au lieu de texte séparé par des tabulations.</translation>
    </message>
    <message>
        <source>New names from FILE (&quot;-&quot;: standard input), one per line for the listed entries in list order.</source>
        <translation>Nouveaux noms depuis FILE (&quot;-&quot; : entrée standard), un par ligne pour les entrées listées dans l&apos;ordre de la liste.</translation>
    </message>
    <message>
        <source>New names from a CSV file of old,new rows, old names relative to FOLDER.</source>
        <translation>Nouveaux noms depuis un fichier CSV de lignes ancien,nouveau, anciens noms relatifs à FOLDER.</translation>
    </message>
    <message>
        <source>Edit the new names in $VISUAL, else $EDITOR, else vi, one line per entry.</source>
        <translation>Modifier les nouveaux noms dans $VISUAL, sinon $EDITOR, sinon vi, une ligne par entrée.</translation>
    </message>
    <message>
        <source>Progress on standard error.</source>
        <translation>Progression sur la sortie d&apos;erreur standard.</translation>
    </message>
    <message>
        <source>No progress on standard error.</source>
        <translation>Pas de progression sur la sortie d&apos;erreur standard.</translation>
    </message>
    <message>
        <source>No summary line.</source>
        <translation>Pas de ligne de résumé.</translation>
    </message>
    <message>
        <source>When another rename is running in a folder of --apply or --undo, exit with status 2 and change nothing instead of waiting for it.</source>
        <translation>Quand un autre renommage est en cours dans un dossier de --apply ou --undo, sortir avec le code 2 sans rien changer au lieu de l&apos;attendre.</translation>
    </message>
    <message>
        <source>The folder to list.</source>
        <translation>Le dossier à lister.</translation>
    </message>
    <message>
        <source>
Example: preview a favourite with the numbers starting at 10, then rename:
  moxtane-cli -f holiday.qev -s Auto-Number/Start=10 ~/Pictures/Holiday
  moxtane-cli -f holiday.qev -s Auto-Number/Start=10 --apply --journal undo.tsv ~/Pictures/Holiday
</source>
        <translation>
Exemple : aperçu d&apos;un favori avec des numéros à partir de 10, puis renommage :
  moxtane-cli -f vacances.qev -s Auto-Number/Start=10 ~/Images/Vacances
  moxtane-cli -f vacances.qev -s Auto-Number/Start=10 --apply --journal undo.tsv ~/Images/Vacances
</translation>
    </message>
    <message>
        <source>Reading tags:</source>
        <translation>Lecture des tags :</translation>
    </message>
    <message>
        <source>Listed</source>
        <translation>Listés</translation>
    </message>
    <message>
        <source>Cannot write the output: %1</source>
        <translation>Impossible d&apos;écrire la sortie : %1</translation>
    </message>
    <message>
        <source>%1 takes 0 or 1, not &apos;%2&apos;</source>
        <translation>%1 accepte 0 ou 1, pas &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 takes a number from 0 to %2 (%3), not &apos;%4&apos;</source>
        <translation>%1 accepte un nombre de 0 à %2 (%3), pas &apos;%4&apos;</translation>
    </message>
    <message>
        <source>%1 takes a number from %2 to %3, or nothing, not &apos;%4&apos;</source>
        <translation>%1 accepte un nombre de %2 à %3, ou rien, pas &apos;%4&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is %2, not a folder</source>
        <translation>&apos;%1&apos; est %2, pas un dossier</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; could not be copied.</source>
        <translation>L&apos;entrée &apos;%1&apos; n&apos;a pas pu être copiée.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiées</translation>
    </message>
    <message>
        <source>Renamed</source>
        <translation>Renommées</translation>
    </message>
    <message>
        <source>Reversed</source>
        <translation>Remises en place</translation>
    </message>
    <message>
        <source>Another rename is running in %1; nothing was changed.</source>
        <translation>Un autre renommage est en cours dans %1 ; rien n&apos;a été changé.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1 is larger than 1 GiB</source>
        <translation>%1 dépasse 1 Gio</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>l&apos;entrée standard</translation>
    </message>
    <message>
        <source>Cannot open &apos;%1&apos;: %2</source>
        <translation>Impossible d&apos;ouvrir &apos;%1&apos; : %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder</source>
        <translation>&apos;%1&apos; est un dossier</translation>
    </message>
    <message>
        <source>Cannot start the editor: %1</source>
        <translation>Impossible de lancer l&apos;éditeur : %1</translation>
    </message>
    <message>
        <source>Cannot wait for the editor: %1</source>
        <translation>Impossible d&apos;attendre l&apos;éditeur : %1</translation>
    </message>
    <message>
        <source>The editor &apos;%1&apos; did not end normally; nothing was renamed</source>
        <translation>L&apos;éditeur &apos;%1&apos; ne s&apos;est pas terminé normalement ; rien n&apos;a été renommé</translation>
    </message>
    <message>
        <source>A name holds a line break and cannot be edited as a line; use --csv</source>
        <translation>Un nom contient un saut de ligne et ne peut pas être modifié comme une ligne ; utilisez --csv</translation>
    </message>
    <message>
        <source>Cannot make a temporary file: %1</source>
        <translation>Impossible de créer un fichier temporaire : %1</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: %2</source>
        <translation>Impossible d&apos;écrire &apos;%1&apos; : %2</translation>
    </message>
</context>
</TS>
