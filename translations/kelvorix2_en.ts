<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AnalysisPanel</name>
    <message>
        <source>ε = %1</source>
        <translation>ε = %1</translation>
    </message>
    <message>
        <source>spires, %1</source>
        <translation>turns, %1</translation>
    </message>
    <message>
        <source>U1/U2</source>
        <translation>U1/U2</translation>
    </message>
    <message>
        <source>Rapport nominal %1 (%2)</source>
        <translation>Nominal ratio %1 (%2)</translation>
    </message>
    <message>
        <source>écart entre phases %1 (max %2)</source>
        <translation>spread between phases %1 (max %2)</translation>
    </message>
    <message>
        <source>Rapports : %1</source>
        <translation>Ratios: %1</translation>
    </message>
</context>
<context>
    <name>Approval</name>
    <message>
        <source>Approuvé par %1 le %2</source>
        <translation>Approved by %1 on %2</translation>
    </message>
    <message>
        <source>À reprendre (%1, %2)</source>
        <translation>To be redone (%1, %2)</translation>
    </message>
    <message>
        <source> (état au %1)</source>
        <translation> (as of %1)</translation>
    </message>
    <message>
        <source>Aucun serveur ne garde les décisions.</source>
        <translation>No server keeps the decisions.</translation>
    </message>
</context>
<context>
    <name>ComparisonOverlay</name>
    <message>
        <source>Rapport non mesuré sur l&apos;un des deux enregistrements</source>
        <translation>Ratio not measured in one of the two records</translation>
    </message>
    <message>
        <source>Évolution au-delà du seuil de %1 %</source>
        <translation>Change beyond the %1 % threshold</translation>
    </message>
    <message>
        <source>Évolution depuis l&apos;enregistrement du %1</source>
        <translation>Change since the record of %1</translation>
    </message>
    <message>
        <source>Comparé à l&apos;enregistrement précédent de ce transformateur : %1 du %2 (courbes en pointillés ; évolution des rapports marquée %3 au-delà de %4 %)</source>
        <translation>Compared with this transformer&apos;s previous record: %1 of %2 (dashed curves; ratio changes beyond %4 % marked %3)</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Exporter CSV %1</source>
        <translation>Export CSV %1</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossible d&apos;exporter le fichier CSV %1 :
%2</source>
        <translation>Cannot export the CSV file %1:
%2</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Le fichier CSV %1 a été écrit.</source>
        <translation>The CSV file %1 has been written.</translation>
    </message>
</context>
<context>
    <name>CsvExportDialog</name>
    <message>
        <source>Exporter CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Pour quel usage le fichier CSV est-il écrit ?</source>
        <translation>What is the CSV file for?</translation>
    </message>
    <message>
        <source>Tableur de ce poste</source>
        <translation>This computer&apos;s spreadsheet</translation>
    </message>
    <message>
        <source>Données (RFC 4180)</source>
        <translation>Data (RFC 4180)</translation>
    </message>
    <message>
        <source>Séparateur « , », point décimal, dates AAAA-MM-JJ, UTF-8 sans BOM, textes écrits tels quels : pour les scripts et les autres logiciels.</source>
        <translation>Separator “,”, decimal point, dates YYYY-MM-DD, UTF-8 without BOM, texts written as they are: for scripts and other software.</translation>
    </message>
    <message>
        <source>Séparateur « %1 », décimales « %2 », dates comme %3, UTF-8 avec BOM ; un texte commençant par = + - @ reçoit une apostrophe devant lui pour ne pas être pris pour une formule.</source>
        <translation>Separator “%1”, decimal mark “%2”, dates as %3, UTF-8 with BOM; a text starting with = + - @ gets an apostrophe in front so that it is not taken for a formula.</translation>
    </message>
</context>
<context>
    <name>DecisionDialog</name>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Engineer&apos;s decision</translation>
    </message>
    <message>
        <source>État actuel : aucune décision</source>
        <translation>Current state: no decision</translation>
    </message>
    <message>
        <source>État actuel : %1</source>
        <translation>Current state: %1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>View the report</translation>
    </message>
    <message>
        <source>Approuvé</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>À reprendre</source>
        <translation>To be redone</translation>
    </message>
    <message>
        <source>Retirer l&apos;approbation</source>
        <translation>Withdraw the approval</translation>
    </message>
    <message>
        <source>Commentaire :</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>%1 / %2 caractères</source>
        <translation>%1 / %2 characters</translation>
    </message>
</context>
<context>
    <name>DialogTelech</name>
    <message>
        <source>ATmega File - Attention</source>
        <translation>ATmega File - Warning</translation>
    </message>
    <message>
        <source>Impossible de lire %1:
%2.
Le fichier n&apos;existe pas ou est deja utilisé par un programme</source>
        <translation>Cannot read %1:
%2.
The file does not exist or is already in use by a program</translation>
    </message>
    <message>
        <source>Le fichier %1 est vide : il n&apos;y a rien a envoyer a l&apos;appareil.
La mise a jour n&apos;est pas lancee.</source>
        <translation>The file %1 is empty: there is nothing to send to the instrument.
The update is not started.</translation>
    </message>
    <message>
        <source>Le fichier %1 est trop grand (%2 octets) : l&apos;appareil en accepte au plus %3.
La mise a jour n&apos;est pas lancee.</source>
        <translation>The file %1 is too large (%2 bytes): the instrument accepts at most %3.
The update is not started.</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Mise a jour firmware</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Mise a jour terminee : %1 pages ecrites, le nouveau firmware a demarre.</source>
        <translation>Update complete: %1 pages written, the new firmware has started.</translation>
    </message>
    <message>
        <source>L&apos;appareil n&apos;est pas connecte : la mise a jour n&apos;est pas lancee.
Verifier la liaison.</source>
        <translation>The instrument is not connected: the update is not started.
Check the link.</translation>
    </message>
    <message>
        <source>L&apos;appareil n&apos;est pas passe en mode mise a jour (pas de reponse a RESET 00).
Aucune page n&apos;a ete ecrite : verifier la liaison puis relancer la mise a jour.</source>
        <translation>The instrument did not enter update mode (no answer to RESET 00).
No page was written: check the link, then run the update again.</translation>
    </message>
    <message>
        <source>La mise a jour a echoue a la page %1 (pages 0 a %2) : le boot loader ne repond plus.
L&apos;appareil reste dans son boot loader : relancer la mise a jour.</source>
        <translation>The update failed at page %1 (pages 0 to %2): the boot loader no longer answers.
The instrument stays in its boot loader: run the update again.</translation>
    </message>
    <message>
        <source>Toutes les pages ont ete ecrites, mais l&apos;appareil n&apos;a pas confirme le demarrage du nouveau firmware.
Verifier l&apos;appareil.</source>
        <translation>All pages were written, but the instrument did not confirm that the new firmware started.
Check the instrument.</translation>
    </message>
    <message>
        <source>La liaison avec l&apos;appareil a ete perdue avant l&apos;envoi des pages.
Aucune page n&apos;a ete ecrite : verifier la liaison puis relancer la mise a jour.</source>
        <translation>The link with the instrument was lost before the pages were sent.
No page was written: check the link, then run the update again.</translation>
    </message>
    <message>
        <source>La liaison avec l&apos;appareil a ete perdue a la page %1 (pages 0 a %2).
L&apos;appareil reste dans son boot loader : le reconnecter puis relancer la mise a jour.</source>
        <translation>The link with the instrument was lost at page %1 (pages 0 to %2).
The instrument stays in its boot loader: reconnect it, then run the update again.</translation>
    </message>
    <message>
        <source>Mise a jour de l&apos;appareil en cours...</source>
        <translation>Updating the instrument...</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Open a file</translation>
    </message>
    <message>
        <source>D&apos;abord choisir le fichier puis mettre à jour la version</source>
        <translation>First choose the file, then update the version</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>lance mise à jour</source>
        <translation>Start update</translation>
    </message>
    <message>
        <source>Controle manuel</source>
        <translation>Manual control</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>Lancement</source>
        <translation>Launch</translation>
    </message>
    <message>
        <source>RETOUR  MODE BOOT</source>
        <translation>BACK TO BOOT MODE</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>JDB clear</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>Max Page</source>
        <translation>Max page</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Ram</source>
        <translation>Ram</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Toutes les pages ont ete ecrites, mais la liaison avec l&apos;appareil a ete perdue avant qu&apos;il confirme le demarrage du nouveau firmware.
Reconnecter l&apos;appareil : s&apos;il est reste dans son boot loader, relancer la mise a jour.</source>
        <translation>All pages were written, but the link with the instrument was lost before it confirmed that the new firmware started.
Reconnect the instrument: if it stayed in its boot loader, run the update again.</translation>
    </message>
    <message>
        <source>Inverser RTS/DTR</source>
        <translation>Invert RTS/DTR</translation>
    </message>
    <message>
        <source>Fichiers ATMega (*.bin)</source>
        <translation>ATMega files (*.bin)</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>Historique des enregistrements</source>
        <translation>Record history</translation>
    </message>
    <message>
        <source>Rechercher :</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Poste, transformateur, date, code, puissance ou verdict</source>
        <translation>Substation, transformer, date, code, power or verdict</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Poste</source>
        <translation>Substation</translation>
    </message>
    <message>
        <source>Transformateur</source>
        <translation>Transformer</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Code GDO</source>
        <translation>Operator code</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) sur %2</source>
        <translation>%1 record(s) of %2</translation>
    </message>
    <message>
        <source> ; %1 fichier(s) illisible(s) non listé(s)</source>
        <translation>; %1 unreadable file(s) not listed</translation>
    </message>
    <message>
        <source>Les enregistrements de ce portable, ou ceux de tous les portables envoyés au serveur</source>
        <translation>This laptop&apos;s records, or those every laptop sent to the server</translation>
    </message>
    <message>
        <source>Ce portable</source>
        <translation>This laptop</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>Laptop</translation>
    </message>
    <message>
        <source>Envoi serveur</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Envoyé</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>les %1 enregistrements les plus récents du serveur</source>
        <translation>the server&apos;s %1 newest records</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) du serveur</source>
        <translation>%1 record(s) from the server</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la copie du serveur : %1</source>
        <translation>Cannot save the server&apos;s copy: %1</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Searching the server…</translation>
    </message>
    <message>
        <source>Refusé : %1</source>
        <translation>Refused: %1</translation>
    </message>
    <message>
        <source>Tous les essais du transformateur de l&apos;enregistrement choisi</source>
        <translation>Every test of the selected record&apos;s transformer</translation>
    </message>
    <message>
        <source>Suivi du transformateur…</source>
        <translation>Transformer file…</translation>
    </message>
    <message>
        <source>Décider…</source>
        <translation>Decide…</translation>
    </message>
    <message>
        <source>Approbation</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Engineer&apos;s decision</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas enregistré la décision :
%1</source>
        <translation>The server did not record the decision:
%1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>View the report</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Releve d&apos;information</source>
        <translation>Survey information</translation>
    </message>
    <message>
        <source>Nom du releveur :</source>
        <translation>Surveyor:</translation>
    </message>
    <message>
        <source>Nom du poste :</source>
        <translation>Substation:</translation>
    </message>
    <message>
        <source>N du transformateur :</source>
        <translation>Transformer no.:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Code GDO :</source>
        <translation>Grid operator code:</translation>
    </message>
    <message>
        <source>Fabricant :</source>
        <translation>Manufacturer:</translation>
    </message>
    <message>
        <source>Puissance :</source>
        <translation>Rated power:</translation>
    </message>
    <message>
        <source>Tension HT :</source>
        <translation>HV voltage:</translation>
    </message>
    <message>
        <source>Tension bt :</source>
        <translation>LV voltage:</translation>
    </message>
    <message>
        <source>Presence fusibles :</source>
        <translation>Fuses fitted:</translation>
    </message>
    <message>
        <source>Resultats des tests</source>
        <translation>Test results</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.A (prim.) Circuit ouvert</source>
        <translation>Neutral (sec.) / HT.A (prim.) Open circuit</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.B (prim.) Circuit ouvert</source>
        <translation>Neutral (sec.) / HT.B (prim.) Open circuit</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.C (prim.) Circuit ouvert</source>
        <translation>Neutral (sec.) / HT.C (prim.) Open circuit</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.A (prim.) Circuit ouvert</source>
        <translation>Earth (chassis) / HT.A (prim.) Open circuit</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.B (prim.) Circuit ouvert</source>
        <translation>Earth (chassis) / HT.B (prim.) Open circuit</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.C (prim.) Circuit ouvert</source>
        <translation>Earth (chassis) / HT.C (prim.) Open circuit</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.A (sec.) Continuite</source>
        <translation>Neutral (sec.) / BT.A (sec.) Continuity</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.B (sec.) Continuite</source>
        <translation>Neutral (sec.) / BT.B (sec.) Continuity</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.C (sec.) Continuite</source>
        <translation>Neutral (sec.) / BT.C (sec.) Continuity</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.A (sec.) Circuit ouvert</source>
        <translation>Earth (chassis) / BT.A (sec.) Open circuit</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.B (sec.) Circuit ouvert</source>
        <translation>Earth (chassis) / BT.B (sec.) Open circuit</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.C (sec.) Circuit ouvert</source>
        <translation>Earth (chassis) / BT.C (sec.) Open circuit</translation>
    </message>
    <message>
        <source>Terre (chassis) / Neutre (sec.) Circuit ouvert</source>
        <translation>Earth (chassis) / Neutral (sec.) Open circuit</translation>
    </message>
    <message>
        <source>HT.A (prim.) Coherence courbe</source>
        <translation>HT.A (prim.) Curve consistency</translation>
    </message>
    <message>
        <source>HT.B (prim.) Coherence courbe</source>
        <translation>HT.B (prim.) Curve consistency</translation>
    </message>
    <message>
        <source>HT.C (prim.) Coherence courbe</source>
        <translation>HT.C (prim.) Curve consistency</translation>
    </message>
    <message>
        <source>BT.A (sec.) Coherence courbe</source>
        <translation>BT.A (sec.) Curve consistency</translation>
    </message>
    <message>
        <source>BT.B (sec.) Coherence courbe</source>
        <translation>BT.B (sec.) Curve consistency</translation>
    </message>
    <message>
        <source>BT.C (sec.) Coherence courbe</source>
        <translation>BT.C (sec.) Curve consistency</translation>
    </message>
    <message>
        <source>Courbes HT</source>
        <translation>HV curves</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Gamme Mesure :</source>
        <translation>Measuring range:</translation>
    </message>
    <message>
        <source>RATIO:</source>
        <translation>RATIO:</translation>
    </message>
    <message>
        <source>HT.A / BT.A :</source>
        <translation>HT.A / BT.A:</translation>
    </message>
    <message>
        <source>HT.B / BT.B :</source>
        <translation>HT.B / BT.B:</translation>
    </message>
    <message>
        <source>HT.C / BT.C :</source>
        <translation>HT.C / BT.C:</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Telecharger</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Temps de Coupure du KVX2</source>
        <translation>KVX2 power-off delay</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage</source>
        <translation>Start-up range</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Mise a jour firmware</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>A propos de DAXO-SA</source>
        <translation>About DAXO-SA</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Choix du type de batterie</source>
        <translation>Battery type</translation>
    </message>
    <message>
        <source>ouvrir fichier debug</source>
        <translation>Open debug file</translation>
    </message>
    <message>
        <source>Patch court-circuit</source>
        <translation>Short-circuit patch</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Les donnees n&apos;ont pas ete enregistrees. Voulez-vous les enregistrer ?</source>
        <translation>The data have not been saved. Do you want to save them?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Enregistrer %1</source>
        <translation>Save %1</translation>
    </message>
    <message>
        <source>Daxo Kelvorix2 (*.kv2)</source>
        <translation>Daxo Kelvorix2 (*.kv2)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation>Cannot save the file %1:
%2</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1 :
%2</source>
        <translation>Cannot open the file %1:
%2</translation>
    </message>
    <message>
        <source>Connecte (%1)</source>
        <translation>Connected (%1)</translation>
    </message>
    <message>
        <source>Deconnecte</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer sur %1.</source>
        <translation>Cannot print to %1.</translation>
    </message>
    <message>
        <source>HT.A</source>
        <translation>HT.A</translation>
    </message>
    <message>
        <source>HT.B</source>
        <translation>HT.B</translation>
    </message>
    <message>
        <source>HT.C</source>
        <translation>HT.C</translation>
    </message>
    <message>
        <source>bt.a</source>
        <translation>bt.a</translation>
    </message>
    <message>
        <source>bt.b</source>
        <translation>bt.b</translation>
    </message>
    <message>
        <source>bt.c</source>
        <translation>bt.c</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1 :
%2</source>
        <translation>Cannot read the file %1:
%2</translation>
    </message>
    <message>
        <source>Lecture du fichier debug...</source>
        <translation>Reading the debug file...</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aide introuvable.</source>
        <translation>Help not found.</translation>
    </message>
    <message>
        <source>Effacement des enregistrements</source>
        <translation>Erasing the records</translation>
    </message>
    <message>
        <source>Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?</source>
        <translation>Are you sure you want to erase all records of the KELVORANTE2?</translation>
    </message>
    <message>
        <source>Temps de coupure</source>
        <translation>Power-off delay</translation>
    </message>
    <message>
        <source>Temps de coupure %1 s</source>
        <translation>Power-off delay %1 s</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage : %1</source>
        <translation>Start-up range: %1</translation>
    </message>
    <message>
        <source>Aucun type de pile dans la configuration : rien n&apos;a ete envoye.</source>
        <translation>No battery type in the configuration: nothing was sent.</translation>
    </message>
    <message>
        <source>Seuil de pile illisible dans &quot;%1&quot; : rien n&apos;a ete envoye.</source>
        <translation>Unreadable battery threshold in &quot;%1&quot;: nothing was sent.</translation>
    </message>
    <message>
        <source>seuil de pile : %1</source>
        <translation>Battery threshold: %1</translation>
    </message>
    <message>
        <source>Court-circuit</source>
        <translation>Short-circuit</translation>
    </message>
    <message>
        <source>L&apos;appareil ne reponds pas. Verifier la liaison.</source>
        <translation>The instrument does not answer. Check the link.</translation>
    </message>
    <message>
        <source>interrogation impossible</source>
        <translation>Query failed</translation>
    </message>
    <message>
        <source>Enregistrement</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Couplage :</source>
        <translation>Vector group:</translation>
    </message>
    <message>
        <source>u_k (%) :</source>
        <translation>u_k (%):</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Prise :</source>
        <translation>Tap:</translation>
    </message>
    <message>
        <source>Position de la prise par rapport à la prise principale (0)</source>
        <translation>Tap position from the principal tap (0)</translation>
    </message>
    <message>
        <source>Pas (%) :</source>
        <translation>Step (%):</translation>
    </message>
    <message>
        <source>Exporter rapport PDF</source>
        <translation>Export PDF report</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Comparer</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n&apos;a été trouvé.</source>
        <translation>No earlier record of transformer “%1” at substation “%2” was found.</translation>
    </message>
    <message>
        <source>Boot loader (%1)</source>
        <translation>Boot loader (%1)</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Veuillez remplir les champs avant d&apos;enregistrer : %1</source>
        <translation>Please fill in these fields before saving: %1</translation>
    </message>
    <message>
        <source>Enregistré : %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>essai reçu de l&apos;appareil</source>
        <translation>test received from the instrument</translation>
    </message>
    <message>
        <source>enregistrement %1 de l&apos;appareil</source>
        <translation>instrument record %1</translation>
    </message>
    <message>
        <source>relecture de %1</source>
        <translation>replay of %1</translation>
    </message>
    <message>
        <source>Aucun lecteur PDF n&apos;a pu ouvrir le manuel. Ouvrez-le avec un lecteur PDF :
%1</source>
        <translation>No PDF reader could open the manual. Open it with a PDF reader:
%1</translation>
    </message>
    <message>
        <source>La langue choisie s&apos;applique jusqu&apos;à la fermeture du programme, mais n&apos;a pas pu être enregistrée dans %1 :
%2</source>
        <translation>The chosen language applies until the program is closed, but could not be stored in %1:
%2</translation>
    </message>
    <message>
        <source>config.xml illisible : valeurs par défaut</source>
        <translation>config.xml unreadable: default values</translation>
    </message>
    <message>
        <source>L&apos;enregistrement est sauvegardé dans %1, mais les listes de %2 n&apos;ont pas pu être complétées :
%3</source>
        <translation>The record is saved in %1, but the lists in %2 could not be extended:
%3</translation>
    </message>
    <message>
        <source>Daxo Kelvorix2 MAJ (*.bin)</source>
        <translation>Daxo Kelvorix2 update (*.bin)</translation>
    </message>
    <message>
        <source>Fichiers debug (*.txt)</source>
        <translation>Debug files (*.txt)</translation>
    </message>
    <message>
        <source>Deconnecte : accès refusé à %1</source>
        <translation>Disconnected: access to %1 denied</translation>
    </message>
    <message>
        <source>Deconnecte : %1 occupé par un autre programme</source>
        <translation>Disconnected: %1 in use by another program</translation>
    </message>
    <message>
        <source>Le port %1 est présent, mais ce compte n&apos;a pas le droit de l&apos;ouvrir.

Ajoutez le compte au groupe « %2 » (commande : sudo adduser $USER %2, ou demandez-le à l&apos;administrateur du PC), puis fermez la session et reconnectez-vous : le nouveau groupe ne compte qu&apos;à partir de la connexion suivante.</source>
        <translation>Port %1 is present, but this account is not allowed to open it.

Add the account to the group “%2” (command: sudo adduser $USER %2, or ask the PC&apos;s administrator), then log out and log in again: the new group only counts from the next login.</translation>
    </message>
    <message>
        <source>Le port %1 est occupé par un autre programme, qui le garde ouvert.

Fermez ce programme (un terminal série, un autre logiciel de l&apos;appareil ou une autre session de ce logiciel), puis choisissez Configuration &gt; Se connecter.</source>
        <translation>Port %1 is held open by another program.

Close that program (a serial terminal, other software for the instrument or another session of this program), then choose Settings &gt; Connect.</translation>
    </message>
    <message>
        <source>Port série</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Comparaison sans le serveur : %1</source>
        <translation>Comparison without the server: %1</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas pu être consulté : %1</source>
        <translation>The server could not be asked: %1</translation>
    </message>
    <message>
        <source>Enregistrement du serveur ignoré : %1</source>
        <translation>Server record skipped: %1</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Searching the server…</translation>
    </message>
    <message>
        <source>Suivi du transformateur…</source>
        <translation>Transformer file…</translation>
    </message>
    <message>
        <source>Suivi du transformateur</source>
        <translation>Transformer file</translation>
    </message>
    <message>
        <source>Aucun transformateur n&apos;est nommé : saisissez le poste et le numéro du transformateur, ou choisissez un enregistrement dans l&apos;historique.</source>
        <translation>No transformer is named: type in the substation and the transformer number, or choose a record in the history.</translation>
    </message>
    <message>
        <source>Plaque reprise de l&apos;essai du %1</source>
        <translation>Nameplate taken from the test of %1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>View the report</translation>
    </message>
    <message>
        <source>Impossible de montrer le rapport de %1 :
%2</source>
        <translation>Cannot show the report of %1:
%2</translation>
    </message>
    <message>
        <source>Le rapport %1 n&apos;a pas pu être ouvert.</source>
        <translation>The report %1 could not be opened.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossible de lancer l&apos;application car elle est deja lancee.</source>
        <translation>The application cannot start because it is already running.</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Pile seche 9V :</source>
        <translation>9V dry battery:</translation>
    </message>
    <message>
        <source>Pile rechargeable :</source>
        <translation>Rechargeable battery:</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Options &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Options &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Print to File (PDF)</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>Local file</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>Write PDF file</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>P&amp;roperties</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>Output &amp;file:</translation>
    </message>
</context>
<context>
    <name>RatioAnalysis</name>
    <message>
        <source>limite %1 (u_k/10, %2)</source>
        <translation>limit %1 (u_k/10, %2)</translation>
    </message>
    <message>
        <source>limite %1 (%2)</source>
        <translation>limit %1 (%2)</translation>
    </message>
    <message>
        <source>Tension HT inconnue : pas de rapport nominal</source>
        <translation>HV voltage unknown: no nominal ratio</translation>
    </message>
    <message>
        <source>Tension bt inconnue : pas de rapport nominal</source>
        <translation>LV voltage unknown: no nominal ratio</translation>
    </message>
    <message>
        <source>Couplage manquant ou illisible : pas de rapport nominal</source>
        <translation>Vector group missing or unreadable: no nominal ratio</translation>
    </message>
    <message>
        <source>Prise ou pas illisible : pas de rapport nominal</source>
        <translation>Tap or step unreadable: no nominal ratio</translation>
    </message>
    <message>
        <source>u_k illisible : pas de verdict</source>
        <translation>u_k unreadable: no verdict</translation>
    </message>
    <message>
        <source>Conforme</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Non évalué</source>
        <translation>Not assessed</translation>
    </message>
    <message>
        <source>Choisir le couplage pour juger</source>
        <translation>Choose the vector group to judge</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Exporter rapport PDF</source>
        <translation>Export PDF report</translation>
    </message>
    <message>
        <source>Le rapport porte l&apos;empreinte du fichier d&apos;enregistrement, et l&apos;enregistrement affiché n&apos;a pas encore de fichier.</source>
        <translation>The report carries the fingerprint of the record file, and the record shown has no file yet.</translation>
    </message>
    <message>
        <source>Le rapport porte l&apos;empreinte du fichier d&apos;enregistrement, et le fichier %1 ne contient plus exactement l&apos;enregistrement affiché.</source>
        <translation>The report carries the fingerprint of the record file, and the file %1 no longer holds exactly the record shown.</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;enregistrement d&apos;abord ?</source>
        <translation>Save the record first?</translation>
    </message>
    <message>
        <source>son contenu n&apos;est pas l&apos;enregistrement affiché</source>
        <translation>its content is not the record shown</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossible de relire le fichier d&apos;enregistrement %1 :
%2
Le rapport n&apos;a pas été créé.</source>
        <translation>Cannot read back the record file %1:
%2
The report was not created.</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le rapport %1 :
%2</source>
        <translation>Cannot write the report %1:
%2</translation>
    </message>
    <message>
        <source>Le rapport a été enregistré dans le fichier %1.</source>
        <translation>The report has been saved to the file %1.</translation>
    </message>
</context>
<context>
    <name>ResultsPanel</name>
    <message>
        <source>Test réussi</source>
        <translation>Test passed</translation>
    </message>
    <message>
        <source>Test échoué</source>
        <translation>Test failed</translation>
    </message>
    <message>
        <source>Test non évalué : pas fait, ou annulé par l&apos;appareil</source>
        <translation>Test not assessed: not done, or cancelled by the instrument</translation>
    </message>
</context>
<context>
    <name>ServerLink</name>
    <message>
        <source>%1 (%2, serveur)</source>
        <translation>%1 (%2, server)</translation>
    </message>
    <message>
        <source>aucun serveur dans config.xml</source>
        <translation>no server in config.xml</translation>
    </message>
    <message>
        <source>pilote PostgreSQL (QPSQL) absent</source>
        <translation>PostgreSQL driver (QPSQL) missing</translation>
    </message>
    <message>
        <source>la base est en version %1, ce programme attend la version %2 : un compte administrateur doit s&apos;y connecter une fois</source>
        <translation>the database is at version %1, this program needs version %2: an administrator account must connect to it once</translation>
    </message>
    <message>
        <source>Serveur : réglages de config.xml inutilisables (%1)</source>
        <translation>Server: config.xml settings unusable (%1)</translation>
    </message>
    <message>
        <source>Serveur injoignable</source>
        <translation>Server unreachable</translation>
    </message>
    <message>
        <source>Serveur : compte ou mot de passe refusé</source>
        <translation>Server: account or password refused</translation>
    </message>
    <message>
        <source>Serveur : connexion chiffrée refusée (certificat)</source>
        <translation>Server: encrypted connection refused (certificate)</translation>
    </message>
    <message>
        <source>Serveur : %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Serveur : droits insuffisants pour ce compte</source>
        <translation>Server: this account lacks the rights</translation>
    </message>
    <message>
        <source>Envoi au serveur : file d&apos;attente inutilisable (%1)</source>
        <translation>Sending to the server: queue unusable (%1)</translation>
    </message>
    <message>
        <source>l&apos;enregistrement %1 du serveur ne correspond pas à sa clé</source>
        <translation>the server&apos;s record %1 does not match its key</translation>
    </message>
    <message>
        <source>l&apos;enregistrement %1 du serveur est illisible : %2</source>
        <translation>the server&apos;s record %1 is unreadable: %2</translation>
    </message>
    <message>
        <source>l&apos;enregistrement n&apos;est plus sur le serveur</source>
        <translation>the record is no longer on the server</translation>
    </message>
    <message>
        <source>impossible de créer le dossier %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>Serveur : connexion chiffrée impossible</source>
        <translation>Server: encrypted connection impossible</translation>
    </message>
    <message>
        <source>Serveur plus récent que ce programme : mettre à jour le programme</source>
        <translation>Server newer than this program: update the program</translation>
    </message>
</context>
<context>
    <name>ServerSettings</name>
    <message>
        <source>port « %1 » invalide</source>
        <translation>invalid port “%1”</translation>
    </message>
    <message>
        <source>mode TLS « %1 » inconnu</source>
        <translation>unknown TLS mode “%1”</translation>
    </message>
    <message>
        <source>chemin du certificat « %1 » invalide</source>
        <translation>invalid certificate path “%1”</translation>
    </message>
    <message>
        <source>certificat « %1 » ignoré en mode TLS « %2 », qui ne vérifie pas le serveur (verify-ca ou verify-full)</source>
        <translation>certificate “%1” ignored in TLS mode “%2”, which does not check the server (verify-ca or verify-full)</translation>
    </message>
</context>
<context>
    <name>TestReport</name>
    <message>
        <source>Rapport de test du transformateur</source>
        <translation>Transformer test report</translation>
    </message>
    <message>
        <source>KELVORANTE 2 — fichier d&apos;enregistrement %1</source>
        <translation>KELVORANTE 2 — record file %1</translation>
    </message>
    <message>
        <source>Verdict global</source>
        <translation>Overall verdict</translation>
    </message>
    <message>
        <source>Verdict global : %1</source>
        <translation>Overall verdict: %1</translation>
    </message>
    <message>
        <source>Rapport de transformation selon %1 : %2</source>
        <translation>Transformation ratio according to %1: %2</translation>
    </message>
    <message>
        <source>Tests 1 à 19 de l&apos;appareil : %1 conforme(s), %2 non conforme(s), %3 non évalué(s)</source>
        <translation>Instrument tests 1 to 19: %1 passed, %2 failed, %3 not assessed</translation>
    </message>
    <message>
        <source>Le test est non conforme dès qu&apos;un des tests 1 à 19 ou le rapport de transformation l&apos;est ; il est conforme quand tous le sont, non évalué sinon.</source>
        <translation>The test fails as soon as one of tests 1 to 19 or the transformation ratio fails; it passes when all of them pass, and is not assessed otherwise.</translation>
    </message>
    <message>
        <source>Signatures</source>
        <translation>Signatures</translation>
    </message>
    <message>
        <source>Testé par</source>
        <translation>Tested by</translation>
    </message>
    <message>
        <source>Approuvé par</source>
        <translation>Approved by</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Signature :</source>
        <translation>Signature:</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Rapports de transformation</source>
        <translation>Transformation ratios</translation>
    </message>
    <message>
        <source>Rapport nominal (rapport des spires) : %1</source>
        <translation>Nominal ratio (turns ratio): %1</translation>
    </message>
    <message>
        <source>Rapport nominal (rapport des tensions composées) : %1</source>
        <translation>Nominal ratio (line voltage ratio): %1</translation>
    </message>
    <message>
        <source>Tolérance sur chaque phase : %1</source>
        <translation>Tolerance on each phase: %1</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Rapport mesuré</source>
        <translation>Measured ratio</translation>
    </message>
    <message>
        <source>Rapport nominal</source>
        <translation>Nominal ratio</translation>
    </message>
    <message>
        <source>Écart ε</source>
        <translation>Deviation ε</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Écart entre phases : %1 (limite %2) — %3</source>
        <translation>Spread between phases: %1 (limit %2) — %3</translation>
    </message>
    <message>
        <source>Écart entre phases : non calculé (il faut les trois rapports)</source>
        <translation>Spread between phases: not computed (all three ratios are needed)</translation>
    </message>
    <message>
        <source>Verdict du rapport de transformation (%1) : %2</source>
        <translation>Transformation ratio verdict (%1): %2</translation>
    </message>
    <message>
        <source>Aucune courbe</source>
        <translation>No curve</translation>
    </message>
    <message>
        <source>Gamme et commentaire</source>
        <translation>Range and comment</translation>
    </message>
    <message>
        <source>(aucun commentaire)</source>
        <translation>(no comment)</translation>
    </message>
    <message>
        <source>page %1 sur %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Empreinte SHA-256 du fichier d&apos;enregistrement %1 :</source>
        <translation>SHA-256 fingerprint of the record file %1:</translation>
    </message>
    <message>
        <source>le document PDF n&apos;a pas pu être commencé</source>
        <translation>the PDF document could not be started</translation>
    </message>
    <message>
        <source>le document PDF n&apos;a pas pu être terminé</source>
        <translation>the PDF document could not be finished</translation>
    </message>
    <message>
        <source>Approuvé par %1 le %2 (décision n° %3)</source>
        <translation>Approved by %1 on %2 (decision no. %3)</translation>
    </message>
    <message>
        <source>À reprendre (%1, %2, décision n° %3)</source>
        <translation>To be redone (%1, %2, decision no. %3)</translation>
    </message>
    <message>
        <source>Commentaire de l&apos;ingénieur : %1</source>
        <translation>Engineer&apos;s comment: %1</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>⚠ dérive %1 depuis le %2</source>
        <translation>⚠ drift %1 since %2</translation>
    </message>
</context>
<context>
    <name>TrendDialog</name>
    <message>
        <source>Suivi du transformateur %1 du poste %2</source>
        <translation>File of transformer %1 at substation %2</translation>
    </message>
    <message>
        <source>Double-cliquer sur un essai pour l&apos;ouvrir</source>
        <translation>Double-click a test to open it</translation>
    </message>
    <message>
        <source>ε (%)</source>
        <translation>ε (%)</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Searching the server…</translation>
    </message>
    <message>
        <source>Sans le serveur : %1</source>
        <translation>Without the server: %1</translation>
    </message>
    <message>
        <source>%1 essai(s)</source>
        <translation>%1 test(s)</translation>
    </message>
    <message>
        <source>Poste : %1    Transformateur : %2    Code GDO : %3</source>
        <translation>Substation: %1    Transformer: %2    Grid operator code: %3</translation>
    </message>
    <message>
        <source>Aucun essai de ce transformateur n&apos;a été trouvé.</source>
        <translation>No test of this transformer was found.</translation>
    </message>
    <message>
        <source>Plaque signalétique (essai du %1) : %2, %3, HT %4, BT %5, fusibles %6</source>
        <translation>Nameplate (test of %1): %2, %3, HV %4, LV %5, fuses %6</translation>
    </message>
    <message>
        <source>Couplage %1, prise %2, pas %3 %, u_k %4 %</source>
        <translation>Vector group %1, tap %2, step %3 %, u_k %4 %</translation>
    </message>
    <message>
        <source>Sur le serveur seulement</source>
        <translation>Only on the server</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>%1 (non évalué)</source>
        <translation>%1 (not assessed)</translation>
    </message>
    <message>
        <source>défaillant depuis le %1</source>
        <translation>failing since %1</translation>
    </message>
    <message>
        <source>Téléchargement de l&apos;essai depuis le serveur…</source>
        <translation>Downloading the test from the server…</translation>
    </message>
    <message>
        <source>L&apos;essai n&apos;a pas pu être téléchargé : %1</source>
        <translation>The test could not be downloaded: %1</translation>
    </message>
    <message>
        <source>Suivi_%1_%2</source>
        <translation>File_%1_%2</translation>
    </message>
    <message>
        <source>%1 du poste %2</source>
        <translation>%1 at substation %2</translation>
    </message>
    <message>
        <source>Dérive</source>
        <translation>Drift</translation>
    </message>
    <message>
        <source>Empreintes SHA-256 des enregistrements</source>
        <translation>SHA-256 fingerprints of the records</translation>
    </message>
    <message>
        <source>Suivi du transformateur</source>
        <translation>Transformer file</translation>
    </message>
    <message>
        <source>Suivi du transformateur %1</source>
        <translation>Transformer file %1</translation>
    </message>
    <message>
        <source>Conforme</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>Non évalué</source>
        <translation>Not assessed</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>Laptop</translation>
    </message>
    <message>
        <source>Releveur</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Rapport 1</source>
        <translation>Ratio 1</translation>
    </message>
    <message>
        <source>Rapport 2</source>
        <translation>Ratio 2</translation>
    </message>
    <message>
        <source>Rapport 3</source>
        <translation>Ratio 3</translation>
    </message>
    <message>
        <source>Écart entre phases</source>
        <translation>Spread between phases</translation>
    </message>
    <message>
        <source>Verdict rapports</source>
        <translation>Ratio verdict</translation>
    </message>
    <message>
        <source>Contrôles</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Ce portable</source>
        <translation>This laptop</translation>
    </message>
    <message>
        <source>Décider…</source>
        <translation>Decide…</translation>
    </message>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Engineer&apos;s decision</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas enregistré la décision :
%1</source>
        <translation>The server did not record the decision:
%1</translation>
    </message>
    <message>
        <source>Approbation</source>
        <translation>Approval</translation>
    </message>
</context>
<context>
    <name>UploadService</name>
    <message>
        <source>Enregistrement non mis en attente d&apos;envoi : %1</source>
        <translation>Record not queued for sending: %1</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) en attente d&apos;envoi</source>
        <translation>%1 record(s) waiting to be sent</translation>
    </message>
    <message>
        <source>file d&apos;envoi endommagée, mise de côté (%1)</source>
        <translation>upload queue damaged, set aside (%1)</translation>
    </message>
    <message>
        <source>file d&apos;envoi endommagée (%1), impossible de la renommer</source>
        <translation>upload queue damaged (%1), cannot rename it</translation>
    </message>
    <message>
        <source>file d&apos;envoi de l&apos;ancien index non reprise (%1)</source>
        <translation>the old index&apos;s upload queue not taken over (%1)</translation>
    </message>
    <message>
        <source>Serveur : liaison non vérifiée</source>
        <translation>Server: link not verified</translation>
    </message>
    <message>
        <source>Enregistrement trop gros pour le serveur (%1 Mo, 8 Mo au plus) : il n&apos;est pas envoyé</source>
        <translation>Record too large for the server (%1 MB, 8 MB at most): it is not sent</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) refusé(s) par le serveur, non renvoyé(s) (%2)</source>
        <translation>%1 record(s) refused by the server, not sent again (%2)</translation>
    </message>
</context>
<context>
    <name>Uploader</name>
    <message>
        <source>un enregistrement en attente est illisible</source>
        <translation>a waiting record is unreadable</translation>
    </message>
    <message>
        <source>le contenu en attente ne correspond plus à sa clé</source>
        <translation>the waiting content no longer matches its key</translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>A propos de DAXO-SA</source>
        <translation>About DAXO-SA</translation>
    </message>
    <message>
        <source>Produit Daxo</source>
        <translation>Daxo product</translation>
    </message>
    <message>
        <source>Version: 1.0</source>
        <translation>Version: 1.0</translation>
    </message>
    <message>
        <source>Version Binaire : <byte value="xd"/>
</source>
        <translation>Firmware version: </translation>
    </message>
    <message>
        <source>Version 200: version de base du DEREZUDEDIR2 <byte value="xd"/>
</source>
        <translation>Version 200: base version of the DEREZUDEDIR2 </translation>
    </message>
    <message>
        <source>Version 300: gestion des 10 enregistrements et multilangue. <byte value="xd"/>
</source>
        <translation>Version 300: 10 stored records and several languages. </translation>
    </message>
    <message>
        <source>Version 301: commande pour passer la coupure de l&apos;alim du KVX2 de 2 a 10 minutes. <byte value="xd"/>
</source>
        <translation>Version 301: command to set the KVX2 power-off delay from 2 to 10 minutes. </translation>
    </message>
    <message>
        <source>Version 302: commande pour passer choix de la gamme au demarrage. <byte value="xd"/>
</source>
        <translation>Version 302: command to choose the start-up range. </translation>
    </message>
    <message>
        <source>Version 303 rend le bon resultat meme si pas d&apos;enregistrement suite a Test_clear <byte value="xd"/>
</source>
        <translation>Version 303 gives the right result even with no record after Test_clear </translation>
    </message>
    <message>
        <source>Version 304 mode UK sauvegarde de la gamme en cours <byte value="xd"/>
</source>
        <translation>Version 304 UK mode saves the current range </translation>
    </message>
    <message>
        <source>Version 305 rajout d&apos;une 4eme gamme 1-5KV <byte value="xd"/>
</source>
        <translation>Version 305 adds a 4th range 1-5KV </translation>
    </message>
    <message>
        <source>Version 306 numerotation des courbes sauvees <byte value="xd"/>
</source>
        <translation>Version 306 numbering of the saved curves </translation>
    </message>
    <message>
        <source>Version 400-403 calcul et mise en forme du ratio <byte value="xd"/>
</source>
        <translation>Version 400-403 ratio computed and formatted </translation>
    </message>
    <message>
        <source>Version PC : <byte value="xd"/>
</source>
        <translation>PC version: </translation>
    </message>
    <message>
        <source>Version 300: version de base du DEREZUDEDIR2 <byte value="xd"/>
</source>
        <translation>Version 300: base version of the DEREZUDEDIR2 </translation>
    </message>
    <message>
        <source>Version 301: version francaise <byte value="xd"/>
</source>
        <translation>Version 301: French version </translation>
    </message>
    <message>
        <source>Version 302: version internationale <byte value="xd"/>
</source>
        <translation>Version 302: international version </translation>
    </message>
    <message>
        <source>Version 303: maj version internationale<byte value="xd"/>
</source>
        <translation>Version 303: international version updated</translation>
    </message>
    <message>
        <source>Version 401: affiche le ratio<byte value="xd"/>
</source>
        <translation>Version 401: shows the ratio</translation>
    </message>
    <message>
        <source>Version 500: ameliorations de l&apos;interface graphique<byte value="xd"/>
</source>
        <translation>Version 500: improvements to the user interface</translation>
    </message>
    <message>
        <source>Version 501: patch pour circuit ouvert<byte value="xd"/>
</source>
        <translation>Version 501: open circuit patch</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Kelvorante Instruments&lt;br&gt;12 rue des Transformateurs&lt;br&gt;38000 Grenoble, France</source>
        <translation>Kelvorante Instruments&lt;br&gt;12 rue des Transformateurs&lt;br&gt;38000 Grenoble, France</translation>
    </message>
</context>
<context>
    <name>maj_param</name>
    <message>
        <source>Mettre a jour le patch :</source>
        <translation>Update the patch:</translation>
    </message>
    <message>
        <source>Cour-circuit</source>
        <translation>Short circuit</translation>
    </message>
    <message>
        <source>Patch court-circuit</source>
        <translation>Short-circuit patch</translation>
    </message>
</context>
<context>
    <name>recup_cutoff</name>
    <message>
        <source>Selectionner le temps avant extinction du KVX2</source>
        <translation>Select the time before the KVX2 switches off</translation>
    </message>
    <message>
        <source>Temps de coupure en secondes</source>
        <translation>Power-off delay in seconds</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source> 4 minutes</source>
        <translation> 4 minutes</translation>
    </message>
    <message>
        <source> 8  minutes</source>
        <translation> 8  minutes</translation>
    </message>
    <message>
        <source>Temps de coupure</source>
        <translation>Power-off delay</translation>
    </message>
</context>
<context>
    <name>recup_enreg</name>
    <message>
        <source>Recuperation des donnees</source>
        <translation>Record download</translation>
    </message>
    <message>
        <source>Selectionner l&apos;enregistrement a telecharger</source>
        <translation>Select the record to download</translation>
    </message>
    <message>
        <source>Dernier
enregistrement</source>
        <translation>Latest
record</translation>
    </message>
    <message>
        <source>Enregistrement
n-1</source>
        <translation>Record
n-1</translation>
    </message>
    <message>
        <source>Enregistrement
n-2</source>
        <translation>Record
n-2</translation>
    </message>
    <message>
        <source>Enregistrement
n-3</source>
        <translation>Record
n-3</translation>
    </message>
    <message>
        <source>Enregistrement
n-4</source>
        <translation>Record
n-4</translation>
    </message>
    <message>
        <source>Enregistrement
n-5</source>
        <translation>Record
n-5</translation>
    </message>
    <message>
        <source>Enregistrement
n-6</source>
        <translation>Record
n-6</translation>
    </message>
    <message>
        <source>Enregistrement
n-7</source>
        <translation>Record
n-7</translation>
    </message>
    <message>
        <source>Enregistrement
n-8</source>
        <translation>Record
n-8</translation>
    </message>
    <message>
        <source>Enregistrement
n-9</source>
        <translation>Record
n-9</translation>
    </message>
    <message>
        <source>EFFACEMENT DES ENREGISTREMENTS DANS KELVORANTE2</source>
        <translation>ERASE ALL RECORDS IN KELVORANTE2</translation>
    </message>
</context>
<context>
    <name>recup_gamme</name>
    <message>
        <source>Selectionner le choix de la gamme au demarrage du KVX2</source>
        <translation>Select the KVX2 start-up range</translation>
    </message>
    <message>
        <source> Gamme-5-9 kV</source>
        <translation> Range 5-9 kV</translation>
    </message>
    <message>
        <source>Gamme 10-19 kV</source>
        <translation>Range 10-19 kV</translation>
    </message>
    <message>
        <source>Gamme 20-33 kV</source>
        <translation>Range 20-33 kV</translation>
    </message>
    <message>
        <source>  Derniere Gamme utilisee</source>
        <translation>  Last range used</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage</source>
        <translation>Start-up range</translation>
    </message>
</context>
<context>
    <name>recup_info</name>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
</context>
<context>
    <name>recup_pile</name>
    <message>
        <source>Choix du type de pile de l&apos;appareil</source>
        <translation>Battery type of the instrument</translation>
    </message>
    <message>
        <source>Choix du type de batterie</source>
        <translation>Battery type</translation>
    </message>
</context>
<context>
    <name>xmlconfig</name>
    <message>
        <source>fichier de configuration illisible, laissé tel quel</source>
        <translation>unreadable configuration file, left as it is</translation>
    </message>
    <message>
        <source>configuration ouverte en lecture seule</source>
        <translation>configuration opened read-only</translation>
    </message>
</context>
<context>
    <name>xmlreader</name>
    <message>
        <source>fichier introuvable</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>fichier trop volumineux (plus de %1 Mio)</source>
        <translation>file too large (more than %1 MiB)</translation>
    </message>
    <message>
        <source>lecture impossible (%1)</source>
        <translation>cannot read (%1)</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 attributs sur un élément</source>
        <translation>document refused: more than %1 attributes on an element</translation>
    </message>
    <message>
        <source>document refusé : il déclare une DTD interne ou des entités</source>
        <translation>document refused: it declares an internal DTD or entities</translation>
    </message>
    <message>
        <source>document refusé : il fait référence à l&apos;entité « %1 »</source>
        <translation>document refused: it refers to the entity “%1”</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 niveaux d&apos;éléments</source>
        <translation>document refused: more than %1 levels of elements</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 nœuds</source>
        <translation>document refused: more than %1 nodes</translation>
    </message>
    <message>
        <source>document XML mal formé (ligne %1, colonne %2 : %3)</source>
        <translation>malformed XML document (line %1, column %2: %3)</translation>
    </message>
    <message>
        <source>document XML mal formé (%1)</source>
        <translation>malformed XML document (%1)</translation>
    </message>
</context>
<context>
    <name>xmlrecord</name>
    <message>
        <source>ce n&apos;est pas un enregistrement KELVORANTE 2 (pas d&apos;élément %1)</source>
        <translation>not a KELVORANTE 2 record (no %1 element)</translation>
    </message>
    <message>
        <source>enregistrement trop volumineux (plus de %1 Mio)</source>
        <translation>record too large (more than %1 MiB)</translation>
    </message>
    <message>
        <source>le champ %1 a %2 caractères, plus que les %3 qu&apos;un enregistrement peut contenir</source>
        <translation>the field %1 has %2 characters, more than the %3 a record can hold</translation>
    </message>
    <message>
        <source>élément curve (ligne %1) : num=« %2 » n&apos;est pas un numéro de courbe (0 à %3)</source>
        <translation>curve element (line %1): num=“%2” is not a curve number (0 to %3)</translation>
    </message>
    <message>
        <source>courbe %1 : plus de %2 points</source>
        <translation>curve %1: more than %2 points</translation>
    </message>
    <message>
        <source>élément point (ligne %1, courbe %2) : %3=« %4 » n&apos;est pas un nombre entier de -%5 à %5</source>
        <translation>point element (line %1, curve %2): %3=“%4” is not a whole number from -%5 to %5</translation>
    </message>
    <message>
        <source>la courbe %1 a %2 points, plus que les %3 qu&apos;un enregistrement peut contenir</source>
        <translation>curve %1 has %2 points, more than the %3 a record can hold</translation>
    </message>
    <message>
        <source>le point %1 de la courbe %2 (%3 ; %4) n&apos;est pas fait de nombres entiers de -%5 à %5</source>
        <translation>point %1 of curve %2 (%3; %4) is not made of whole numbers from -%5 to %5</translation>
    </message>
</context>
<context>
    <name>xmlwriter</name>
    <message>
        <source>création impossible (%1)</source>
        <translation>cannot create (%1)</translation>
    </message>
    <message>
        <source>droits d&apos;accès impossibles à fixer (%1)</source>
        <translation>cannot set the access rights (%1)</translation>
    </message>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>cannot write (%1)</translation>
    </message>
    <message>
        <source>le fichier n&apos;a pas pu être remplacé (%1)</source>
        <translation>the file could not be replaced (%1)</translation>
    </message>
    <message>
        <source>écriture interrompue après %1 octets sur %2 (disque plein ?)</source>
        <translation>writing stopped after %1 of %2 bytes (disk full?)</translation>
    </message>
</context>
</TS>
