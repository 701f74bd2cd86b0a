<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO" sourcelanguage="fr">
<context>
    <name>AnalysisPanel</name>
    <message>
        <source>ε = %1</source>
        <translation>ε = %1</translation>
    </message>
    <message>
        <source>spires, %1</source>
        <translation>vindinger, %1</translation>
    </message>
    <message>
        <source>U1/U2</source>
        <translation>U1/U2</translation>
    </message>
    <message>
        <source>Rapport nominal %1 (%2)</source>
        <translation>Nominell omsetning %1 (%2)</translation>
    </message>
    <message>
        <source>écart entre phases %1 (max %2)</source>
        <translation>avvik mellom faser %1 (maks %2)</translation>
    </message>
    <message>
        <source>Rapports : %1</source>
        <translation>Omsetninger: %1</translation>
    </message>
</context>
<context>
    <name>Approval</name>
    <message>
        <source>Approuvé par %1 le %2</source>
        <translation>Godkjent av %1 den %2</translation>
    </message>
    <message>
        <source>À reprendre (%1, %2)</source>
        <translation>Må gjøres om (%1, %2)</translation>
    </message>
    <message>
        <source> (état au %1)</source>
        <translation> (per %1)</translation>
    </message>
    <message>
        <source>Aucun serveur ne garde les décisions.</source>
        <translation>Ingen server tar vare på avgjørelsene.</translation>
    </message>
</context>
<context>
    <name>ComparisonOverlay</name>
    <message>
        <source>Rapport non mesuré sur l&apos;un des deux enregistrements</source>
        <translation>Omsetning ikke målt i en av de to registreringene</translation>
    </message>
    <message>
        <source>Évolution au-delà du seuil de %1 %</source>
        <translation>Endring over terskelen på %1 %</translation>
    </message>
    <message>
        <source>Évolution depuis l&apos;enregistrement du %1</source>
        <translation>Endring siden registreringen fra %1</translation>
    </message>
    <message>
        <source>Comparé à l&apos;enregistrement précédent de ce transformateur : %1 du %2 (courbes en pointillés ; évolution des rapports marquée %3 au-delà de %4 %)</source>
        <translation>Sammenlignet med transformatorens forrige registrering: %1 fra %2 (stiplede kurver; endringer i omsetning over %4 % merket %3)</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Exporter CSV %1</source>
        <translation>Eksporter CSV %1</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)</source>
        <translation>CSV-filer (*.csv)</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Impossible d&apos;exporter le fichier CSV %1 :
%2</source>
        <translation>Kan ikke eksportere CSV-filen %1:
%2</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Eksporter CSV</translation>
    </message>
    <message>
        <source>Le fichier CSV %1 a été écrit.</source>
        <translation>CSV-filen %1 er skrevet.</translation>
    </message>
</context>
<context>
    <name>CsvExportDialog</name>
    <message>
        <source>Exporter CSV</source>
        <translation>Eksporter CSV</translation>
    </message>
    <message>
        <source>Pour quel usage le fichier CSV est-il écrit ?</source>
        <translation>Hva skal CSV-filen brukes til?</translation>
    </message>
    <message>
        <source>Tableur de ce poste</source>
        <translation>Regneark på denne maskinen</translation>
    </message>
    <message>
        <source>Données (RFC 4180)</source>
        <translation>Data (RFC 4180)</translation>
    </message>
    <message>
        <source>Séparateur « , », point décimal, dates AAAA-MM-JJ, UTF-8 sans BOM, textes écrits tels quels : pour les scripts et les autres logiciels.</source>
        <translation>Skilletegn «,», desimalpunktum, datoer ÅÅÅÅ-MM-DD, UTF-8 uten BOM, tekster skrevet som de er: for skript og andre programmer.</translation>
    </message>
    <message>
        <source>Séparateur « %1 », décimales « %2 », dates comme %3, UTF-8 avec BOM ; un texte commençant par = + - @ reçoit une apostrophe devant lui pour ne pas être pris pour une formule.</source>
        <translation>Skilletegn «%1», desimaltegn «%2», datoer som %3, UTF-8 med BOM; en tekst som begynner med = + - @ får en apostrof foran seg, slik at den ikke tas for en formel.</translation>
    </message>
</context>
<context>
    <name>DecisionDialog</name>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Ingeniørens beslutning</translation>
    </message>
    <message>
        <source>État actuel : aucune décision</source>
        <translation>Nåværende status: ingen beslutning</translation>
    </message>
    <message>
        <source>État actuel : %1</source>
        <translation>Nåværende status: %1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>Vis rapporten</translation>
    </message>
    <message>
        <source>Approuvé</source>
        <translation>Godkjent</translation>
    </message>
    <message>
        <source>À reprendre</source>
        <translation>Må gjøres om</translation>
    </message>
    <message>
        <source>Retirer l&apos;approbation</source>
        <translation>Trekk tilbake godkjenningen</translation>
    </message>
    <message>
        <source>Commentaire :</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>%1 / %2 caractères</source>
        <translation>%1 / %2 tegn</translation>
    </message>
</context>
<context>
    <name>DialogTelech</name>
    <message>
        <source>ATmega File - Attention</source>
        <translation>ATmega-fil - Advarsel</translation>
    </message>
    <message>
        <source>Impossible de lire %1:
%2.
Le fichier n&apos;existe pas ou est deja utilisé par un programme</source>
        <translation>Kan ikke lese %1:
%2.
Filen finnes ikke eller er allerede i bruk av et program</translation>
    </message>
    <message>
        <source>Le fichier %1 est vide : il n&apos;y a rien a envoyer a l&apos;appareil.
La mise a jour n&apos;est pas lancee.</source>
        <translation>Filen %1 er tom: det er ingenting å sende til instrumentet.
Oppdateringen startes ikke.</translation>
    </message>
    <message>
        <source>Le fichier %1 est trop grand (%2 octets) : l&apos;appareil en accepte au plus %3.
La mise a jour n&apos;est pas lancee.</source>
        <translation>Filen %1 er for stor (%2 byte): instrumentet tar imot høyst %3.
Oppdateringen startes ikke.</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Mise a jour firmware</source>
        <translation>Fastvareoppdatering</translation>
    </message>
    <message>
        <source>Mise a jour terminee : %1 pages ecrites, le nouveau firmware a demarre.</source>
        <translation>Oppdateringen er ferdig: %1 sider skrevet, den nye fastvaren har startet.</translation>
    </message>
    <message>
        <source>L&apos;appareil n&apos;est pas connecte : la mise a jour n&apos;est pas lancee.
Verifier la liaison.</source>
        <translation>Instrumentet er ikke tilkoblet: oppdateringen startes ikke.
Kontroller forbindelsen.</translation>
    </message>
    <message>
        <source>L&apos;appareil n&apos;est pas passe en mode mise a jour (pas de reponse a RESET 00).
Aucune page n&apos;a ete ecrite : verifier la liaison puis relancer la mise a jour.</source>
        <translation>Instrumentet gikk ikke i oppdateringsmodus (ikke svar på RESET 00).
Ingen side ble skrevet: kontroller forbindelsen og start oppdateringen på nytt.</translation>
    </message>
    <message>
        <source>La mise a jour a echoue a la page %1 (pages 0 a %2) : le boot loader ne repond plus.
L&apos;appareil reste dans son boot loader : relancer la mise a jour.</source>
        <translation>Oppdateringen mislyktes på side %1 (side 0 til %2): oppstartslasteren svarer ikke lenger.
Instrumentet blir værende i oppstartslasteren: start oppdateringen på nytt.</translation>
    </message>
    <message>
        <source>Toutes les pages ont ete ecrites, mais l&apos;appareil n&apos;a pas confirme le demarrage du nouveau firmware.
Verifier l&apos;appareil.</source>
        <translation>Alle sidene ble skrevet, men instrumentet bekreftet ikke at den nye fastvaren startet.
Kontroller instrumentet.</translation>
    </message>
    <message>
        <source>La liaison avec l&apos;appareil a ete perdue avant l&apos;envoi des pages.
Aucune page n&apos;a ete ecrite : verifier la liaison puis relancer la mise a jour.</source>
        <translation>Forbindelsen til instrumentet ble brutt før sidene ble sendt.
Ingen side ble skrevet: kontroller forbindelsen og start oppdateringen på nytt.</translation>
    </message>
    <message>
        <source>La liaison avec l&apos;appareil a ete perdue a la page %1 (pages 0 a %2).
L&apos;appareil reste dans son boot loader : le reconnecter puis relancer la mise a jour.</source>
        <translation>Forbindelsen til instrumentet ble brutt på side %1 (side 0 til %2).
Instrumentet blir værende i oppstartslasteren: koble det til igjen og start oppdateringen på nytt.</translation>
    </message>
    <message>
        <source>Mise a jour de l&apos;appareil en cours...</source>
        <translation>Oppdaterer instrumentet...</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Åpne en fil</translation>
    </message>
    <message>
        <source>D&apos;abord choisir le fichier puis mettre à jour la version</source>
        <translation>Velg først filen, og oppdater deretter versjonen</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>lance mise à jour</source>
        <translation>Start oppdatering</translation>
    </message>
    <message>
        <source>Controle manuel</source>
        <translation>Manuell styring</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>Lancement</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>RETOUR  MODE BOOT</source>
        <translation>TILBAKE TIL BOOTMODUS</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>JDB clear</source>
        <translation>Tøm logg</translation>
    </message>
    <message>
        <source>Max Page</source>
        <translation>Maks side</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Side</translation>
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
        <translation>Alle sidene ble skrevet, men forbindelsen til instrumentet ble brutt før det bekreftet at den nye fastvaren startet.
Koble til instrumentet igjen: hvis det ble værende i oppstartslasteren, start oppdateringen på nytt.</translation>
    </message>
    <message>
        <source>Inverser RTS/DTR</source>
        <translation>Inverter RTS/DTR</translation>
    </message>
    <message>
        <source>Fichiers ATMega (*.bin)</source>
        <translation>ATMega-filer (*.bin)</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>Historique des enregistrements</source>
        <translation>Registreringshistorikk</translation>
    </message>
    <message>
        <source>Rechercher :</source>
        <translation>Søk:</translation>
    </message>
    <message>
        <source>Poste, transformateur, date, code, puissance ou verdict</source>
        <translation>Nettstasjon, transformator, dato, kode, effekt eller vurdering</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Åpne</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Poste</source>
        <translation>Nettstasjon</translation>
    </message>
    <message>
        <source>Transformateur</source>
        <translation>Transformator</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Code GDO</source>
        <translation>Nettselskapskode</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Vurdering</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) sur %2</source>
        <translation>%1 registrering(er) av %2</translation>
    </message>
    <message>
        <source> ; %1 fichier(s) illisible(s) non listé(s)</source>
        <translation>; %1 uleselig(e) fil(er) ikke oppført</translation>
    </message>
    <message>
        <source>Les enregistrements de ce portable, ou ceux de tous les portables envoyés au serveur</source>
        <translation>Registreringene på denne PC-en, eller de alle PC-ene har sendt til serveren</translation>
    </message>
    <message>
        <source>Ce portable</source>
        <translation>Denne PC-en</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Envoi serveur</source>
        <translation>Opplasting</translation>
    </message>
    <message>
        <source>Envoyé</source>
        <translation>Sendt</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Venter</translation>
    </message>
    <message>
        <source>les %1 enregistrements les plus récents du serveur</source>
        <translation>serverens %1 nyeste registreringer</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) du serveur</source>
        <translation>%1 registrering(er) fra serveren</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la copie du serveur : %1</source>
        <translation>Kan ikke lagre serverens kopi: %1</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Søker på serveren…</translation>
    </message>
    <message>
        <source>Refusé : %1</source>
        <translation>Avvist: %1</translation>
    </message>
    <message>
        <source>Tous les essais du transformateur de l&apos;enregistrement choisi</source>
        <translation>Alle målinger av transformatoren i den valgte registreringen</translation>
    </message>
    <message>
        <source>Suivi du transformateur…</source>
        <translation>Transformatorhistorikk…</translation>
    </message>
    <message>
        <source>Décider…</source>
        <translation>Bestem…</translation>
    </message>
    <message>
        <source>Approbation</source>
        <translation>Godkjenning</translation>
    </message>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Ingeniørens beslutning</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas enregistré la décision :
%1</source>
        <translation>Serveren registrerte ikke beslutningen:
%1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>Vis rapporten</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Releve d&apos;information</source>
        <translation>Opplysninger</translation>
    </message>
    <message>
        <source>Nom du releveur :</source>
        <translation>Kontrollør:</translation>
    </message>
    <message>
        <source>Nom du poste :</source>
        <translation>Nettstasjon:</translation>
    </message>
    <message>
        <source>N du transformateur :</source>
        <translation>Transformator nr.:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Dato:</translation>
    </message>
    <message>
        <source>Code GDO :</source>
        <translation>Nettselskapskode:</translation>
    </message>
    <message>
        <source>Fabricant :</source>
        <translation>Produsent:</translation>
    </message>
    <message>
        <source>Puissance :</source>
        <translation>Ytelse:</translation>
    </message>
    <message>
        <source>Tension HT :</source>
        <translation>HS-spenning:</translation>
    </message>
    <message>
        <source>Tension bt :</source>
        <translation>LS-spenning:</translation>
    </message>
    <message>
        <source>Presence fusibles :</source>
        <translation>Sikringer montert:</translation>
    </message>
    <message>
        <source>Resultats des tests</source>
        <translation>Testresultater</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.A (prim.) Circuit ouvert</source>
        <translation>Nøytral (sek.) / HT.A (prim.) Åpen krets</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.B (prim.) Circuit ouvert</source>
        <translation>Nøytral (sek.) / HT.B (prim.) Åpen krets</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.C (prim.) Circuit ouvert</source>
        <translation>Nøytral (sek.) / HT.C (prim.) Åpen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.A (prim.) Circuit ouvert</source>
        <translation>Jord (chassis) / HT.A (prim.) Åpen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.B (prim.) Circuit ouvert</source>
        <translation>Jord (chassis) / HT.B (prim.) Åpen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.C (prim.) Circuit ouvert</source>
        <translation>Jord (chassis) / HT.C (prim.) Åpen krets</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.A (sec.) Continuite</source>
        <translation>Nøytral (sek.) / BT.A (sek.) Kontinuitet</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.B (sec.) Continuite</source>
        <translation>Nøytral (sek.) / BT.B (sek.) Kontinuitet</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.C (sec.) Continuite</source>
        <translation>Nøytral (sek.) / BT.C (sek.) Kontinuitet</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.A (sec.) Circuit ouvert</source>
        <translation>Jord (chassis) / BT.A (sek.) Åpen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.B (sec.) Circuit ouvert</source>
        <translation>Jord (chassis) / BT.B (sek.) Åpen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.C (sec.) Circuit ouvert</source>
        <translation>Jord (chassis) / BT.C (sek.) Åpen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / Neutre (sec.) Circuit ouvert</source>
        <translation>Jord (chassis) / Nøytral (sek.) Åpen krets</translation>
    </message>
    <message>
        <source>HT.A (prim.) Coherence courbe</source>
        <translation>HT.A (prim.) Kurvekonsistens</translation>
    </message>
    <message>
        <source>HT.B (prim.) Coherence courbe</source>
        <translation>HT.B (prim.) Kurvekonsistens</translation>
    </message>
    <message>
        <source>HT.C (prim.) Coherence courbe</source>
        <translation>HT.C (prim.) Kurvekonsistens</translation>
    </message>
    <message>
        <source>BT.A (sec.) Coherence courbe</source>
        <translation>BT.A (sek.) Kurvekonsistens</translation>
    </message>
    <message>
        <source>BT.B (sec.) Coherence courbe</source>
        <translation>BT.B (sek.) Kurvekonsistens</translation>
    </message>
    <message>
        <source>BT.C (sec.) Coherence courbe</source>
        <translation>BT.C (sek.) Kurvekonsistens</translation>
    </message>
    <message>
        <source>Courbes HT</source>
        <translation>HS-kurver</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informasjon</translation>
    </message>
    <message>
        <source>Gamme Mesure :</source>
        <translation>Måleområde:</translation>
    </message>
    <message>
        <source>RATIO:</source>
        <translation>FORHOLD:</translation>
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
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Innstillinger</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Hjelp</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Åpne</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Avslutt</translation>
    </message>
    <message>
        <source>Telecharger</source>
        <translation>Last ned</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Skriv ut</translation>
    </message>
    <message>
        <source>Temps de Coupure du KVX2</source>
        <translation>Avstengingstid for KVX2</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage</source>
        <translation>Måleområde ved oppstart</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Koble til</translation>
    </message>
    <message>
        <source>Mise a jour firmware</source>
        <translation>Fastvareoppdatering</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentasjon</translation>
    </message>
    <message>
        <source>A propos de DAXO-SA</source>
        <translation>Om DAXO-SA</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Feilsøking</translation>
    </message>
    <message>
        <source>Choix du type de batterie</source>
        <translation>Batteritype</translation>
    </message>
    <message>
        <source>ouvrir fichier debug</source>
        <translation>Åpne feilsøkingsfil</translation>
    </message>
    <message>
        <source>Patch court-circuit</source>
        <translation>Kortslutningsoppdatering</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Advarsel</translation>
    </message>
    <message>
        <source>Les donnees n&apos;ont pas ete enregistrees. Voulez-vous les enregistrer ?</source>
        <translation>Dataene er ikke lagret. Vil du lagre dem?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Enregistrer %1</source>
        <translation>Lagre %1</translation>
    </message>
    <message>
        <source>Daxo Kelvorix2 (*.kv2)</source>
        <translation>Daxo Kelvorix2 (*.kv2)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation>Kan ikke lagre filen %1:
%2</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1 :
%2</source>
        <translation>Kan ikke åpne filen %1:
%2</translation>
    </message>
    <message>
        <source>Connecte (%1)</source>
        <translation>Tilkoblet (%1)</translation>
    </message>
    <message>
        <source>Deconnecte</source>
        <translation>Frakoblet</translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer sur %1.</source>
        <translation>Kan ikke skrive ut til %1.</translation>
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
        <translation>Kan ikke lese filen %1:
%2</translation>
    </message>
    <message>
        <source>Lecture du fichier debug...</source>
        <translation>Leser feilsøkingsfilen...</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Aide introuvable.</source>
        <translation>Finner ikke hjelpen.</translation>
    </message>
    <message>
        <source>Effacement des enregistrements</source>
        <translation>Sletting av registreringene</translation>
    </message>
    <message>
        <source>Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?</source>
        <translation>Er du sikker på at du vil slette alle registreringene i KELVORANTE2?</translation>
    </message>
    <message>
        <source>Temps de coupure</source>
        <translation>Avstengingstid</translation>
    </message>
    <message>
        <source>Temps de coupure %1 s</source>
        <translation>Avstengingstid %1 s</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage : %1</source>
        <translation>Måleområde ved oppstart: %1</translation>
    </message>
    <message>
        <source>Aucun type de pile dans la configuration : rien n&apos;a ete envoye.</source>
        <translation>Ingen batteritype i konfigurasjonen: ingenting ble sendt.</translation>
    </message>
    <message>
        <source>Seuil de pile illisible dans &quot;%1&quot; : rien n&apos;a ete envoye.</source>
        <translation>Uleselig batterigrense i &quot;%1&quot;: ingenting ble sendt.</translation>
    </message>
    <message>
        <source>seuil de pile : %1</source>
        <translation>Batterigrense: %1</translation>
    </message>
    <message>
        <source>Court-circuit</source>
        <translation>Kortslutning</translation>
    </message>
    <message>
        <source>L&apos;appareil ne reponds pas. Verifier la liaison.</source>
        <translation>Instrumentet svarer ikke. Kontroller forbindelsen.</translation>
    </message>
    <message>
        <source>interrogation impossible</source>
        <translation>Spørring mislyktes</translation>
    </message>
    <message>
        <source>Enregistrement</source>
        <translation>Lagret</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Couplage :</source>
        <translation>Koblingsgruppe:</translation>
    </message>
    <message>
        <source>u_k (%) :</source>
        <translation>u_k (%):</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>valgfritt</translation>
    </message>
    <message>
        <source>Prise :</source>
        <translation>Trinn:</translation>
    </message>
    <message>
        <source>Position de la prise par rapport à la prise principale (0)</source>
        <translation>Trinnstilling i forhold til hovedtrinnet (0)</translation>
    </message>
    <message>
        <source>Pas (%) :</source>
        <translation>Trinnstørrelse (%):</translation>
    </message>
    <message>
        <source>Exporter rapport PDF</source>
        <translation>Eksporter PDF-rapport</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Eksporter CSV</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Historikk</translation>
    </message>
    <message>
        <source>Comparer</source>
        <translation>Sammenlign</translation>
    </message>
    <message>
        <source>Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n&apos;a été trouvé.</source>
        <translation>Ingen tidligere registrering av transformator «%1» i nettstasjon «%2» ble funnet.</translation>
    </message>
    <message>
        <source>Boot loader (%1)</source>
        <translation>Oppstartslaster (%1)</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>Ny</translation>
    </message>
    <message>
        <source>Veuillez remplir les champs avant d&apos;enregistrer : %1</source>
        <translation>Fyll ut disse feltene før lagring: %1</translation>
    </message>
    <message>
        <source>Enregistré : %1</source>
        <translation>Lagret: %1</translation>
    </message>
    <message>
        <source>essai reçu de l&apos;appareil</source>
        <translation>test mottatt fra instrumentet</translation>
    </message>
    <message>
        <source>enregistrement %1 de l&apos;appareil</source>
        <translation>instrumentets registrering %1</translation>
    </message>
    <message>
        <source>relecture de %1</source>
        <translation>avspilling av %1</translation>
    </message>
    <message>
        <source>Aucun lecteur PDF n&apos;a pu ouvrir le manuel. Ouvrez-le avec un lecteur PDF :
%1</source>
        <translation>Ingen PDF-leser kunne åpne håndboken. Åpne den med en PDF-leser:
%1</translation>
    </message>
    <message>
        <source>La langue choisie s&apos;applique jusqu&apos;à la fermeture du programme, mais n&apos;a pas pu être enregistrée dans %1 :
%2</source>
        <translation>Det valgte språket gjelder til programmet lukkes, men kunne ikke lagres i %1:
%2</translation>
    </message>
    <message>
        <source>config.xml illisible : valeurs par défaut</source>
        <translation>config.xml uleselig: standardverdier</translation>
    </message>
    <message>
        <source>L&apos;enregistrement est sauvegardé dans %1, mais les listes de %2 n&apos;ont pas pu être complétées :
%3</source>
        <translation>Registreringen er lagret i %1, men listene i %2 kunne ikke utvides:
%3</translation>
    </message>
    <message>
        <source>Daxo Kelvorix2 MAJ (*.bin)</source>
        <translation>Daxo Kelvorix2-oppdatering (*.bin)</translation>
    </message>
    <message>
        <source>Fichiers debug (*.txt)</source>
        <translation>Feilsøkingsfiler (*.txt)</translation>
    </message>
    <message>
        <source>Deconnecte : accès refusé à %1</source>
        <translation>Frakoblet: ingen tilgang til %1</translation>
    </message>
    <message>
        <source>Deconnecte : %1 occupé par un autre programme</source>
        <translation>Frakoblet: %1 brukes av et annet program</translation>
    </message>
    <message>
        <source>Le port %1 est présent, mais ce compte n&apos;a pas le droit de l&apos;ouvrir.

Ajoutez le compte au groupe « %2 » (commande : sudo adduser $USER %2, ou demandez-le à l&apos;administrateur du PC), puis fermez la session et reconnectez-vous : le nouveau groupe ne compte qu&apos;à partir de la connexion suivante.</source>
        <translation>Porten %1 finnes, men denne kontoen har ikke lov til å åpne den.

Legg kontoen til i gruppen «%2» (kommando: sudo adduser $USER %2, eller be PC-ens administrator om det), logg deretter ut og inn igjen: den nye gruppen gjelder først fra neste innlogging.</translation>
    </message>
    <message>
        <source>Le port %1 est occupé par un autre programme, qui le garde ouvert.

Fermez ce programme (un terminal série, un autre logiciel de l&apos;appareil ou une autre session de ce logiciel), puis choisissez Configuration &gt; Se connecter.</source>
        <translation>Porten %1 holdes åpen av et annet program.

Lukk det programmet (en serieterminal, annen programvare for instrumentet eller en annen økt av dette programmet), og velg deretter Innstillinger &gt; Koble til.</translation>
    </message>
    <message>
        <source>Port série</source>
        <translation>Serieport</translation>
    </message>
    <message>
        <source>Comparaison sans le serveur : %1</source>
        <translation>Sammenligning uten serveren: %1</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas pu être consulté : %1</source>
        <translation>Serveren kunne ikke spørres: %1</translation>
    </message>
    <message>
        <source>Enregistrement du serveur ignoré : %1</source>
        <translation>Registrering fra serveren hoppet over: %1</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Søker på serveren…</translation>
    </message>
    <message>
        <source>Suivi du transformateur…</source>
        <translation>Transformatorhistorikk…</translation>
    </message>
    <message>
        <source>Suivi du transformateur</source>
        <translation>Transformatorhistorikk</translation>
    </message>
    <message>
        <source>Aucun transformateur n&apos;est nommé : saisissez le poste et le numéro du transformateur, ou choisissez un enregistrement dans l&apos;historique.</source>
        <translation>Ingen transformator er angitt: skriv inn nettstasjonen og transformatornummeret, eller velg en registrering i historikken.</translation>
    </message>
    <message>
        <source>Plaque reprise de l&apos;essai du %1</source>
        <translation>Merkeskilt hentet fra testen %1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>Vis rapporten</translation>
    </message>
    <message>
        <source>Impossible de montrer le rapport de %1 :
%2</source>
        <translation>Kan ikke vise rapporten for %1:
%2</translation>
    </message>
    <message>
        <source>Le rapport %1 n&apos;a pas pu être ouvert.</source>
        <translation>Rapporten %1 kunne ikke åpnes.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Søk i:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Mappe</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Datamaskin</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Erreur</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Impossible de lancer l&apos;application car elle est deja lancee.</source>
        <translation>Programmet kan ikke startes fordi det allerede kjører.</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Annet</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Nei</translation>
    </message>
    <message>
        <source>Pile seche 9V :</source>
        <translation>9V tørrbatteri:</translation>
    </message>
    <message>
        <source>Pile rechargeable :</source>
        <translation>Oppladbart batteri:</translation>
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
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nei</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Alternativer &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Alternativer &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Skriv &amp;ut</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Skriv ut til fil (PDF)</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>Lokal fil</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>Skriv PDF-fil</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Navn:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>&amp;Egenskaper</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Plassering:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>Utdata&amp;fil:</translation>
    </message>
</context>
<context>
    <name>RatioAnalysis</name>
    <message>
        <source>limite %1 (u_k/10, %2)</source>
        <translation>grense %1 (u_k/10, %2)</translation>
    </message>
    <message>
        <source>limite %1 (%2)</source>
        <translation>grense %1 (%2)</translation>
    </message>
    <message>
        <source>Tension HT inconnue : pas de rapport nominal</source>
        <translation>HS-spenning ukjent: ingen nominell omsetning</translation>
    </message>
    <message>
        <source>Tension bt inconnue : pas de rapport nominal</source>
        <translation>LS-spenning ukjent: ingen nominell omsetning</translation>
    </message>
    <message>
        <source>Couplage manquant ou illisible : pas de rapport nominal</source>
        <translation>Koblingsgruppe mangler eller er uleselig: ingen nominell omsetning</translation>
    </message>
    <message>
        <source>Prise ou pas illisible : pas de rapport nominal</source>
        <translation>Trinn eller trinnstørrelse uleselig: ingen nominell omsetning</translation>
    </message>
    <message>
        <source>u_k illisible : pas de verdict</source>
        <translation>u_k uleselig: ingen vurdering</translation>
    </message>
    <message>
        <source>Conforme</source>
        <translation>Godkjent</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Ikke godkjent</translation>
    </message>
    <message>
        <source>Non évalué</source>
        <translation>Ikke vurdert</translation>
    </message>
    <message>
        <source>Choisir le couplage pour juger</source>
        <translation>Velg koblingsgruppe for å vurdere</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Exporter rapport PDF</source>
        <translation>Eksporter PDF-rapport</translation>
    </message>
    <message>
        <source>Le rapport porte l&apos;empreinte du fichier d&apos;enregistrement, et l&apos;enregistrement affiché n&apos;a pas encore de fichier.</source>
        <translation>Rapporten bærer fingeravtrykket av registreringsfilen, og registreringen som vises har ingen fil ennå.</translation>
    </message>
    <message>
        <source>Le rapport porte l&apos;empreinte du fichier d&apos;enregistrement, et le fichier %1 ne contient plus exactement l&apos;enregistrement affiché.</source>
        <translation>Rapporten bærer fingeravtrykket av registreringsfilen, og filen %1 inneholder ikke lenger nøyaktig registreringen som vises.</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;enregistrement d&apos;abord ?</source>
        <translation>Lagre registreringen først?</translation>
    </message>
    <message>
        <source>son contenu n&apos;est pas l&apos;enregistrement affiché</source>
        <translation>innholdet er ikke registreringen som vises</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Feil</translation>
    </message>
    <message>
        <source>Impossible de relire le fichier d&apos;enregistrement %1 :
%2
Le rapport n&apos;a pas été créé.</source>
        <translation>Kan ikke lese registreringsfilen %1 på nytt:
%2
Rapporten ble ikke laget.</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>PDF-dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le rapport %1 :
%2</source>
        <translation>Kan ikke skrive rapporten %1:
%2</translation>
    </message>
    <message>
        <source>Le rapport a été enregistré dans le fichier %1.</source>
        <translation>Rapporten er lagret i filen %1.</translation>
    </message>
</context>
<context>
    <name>ResultsPanel</name>
    <message>
        <source>Test réussi</source>
        <translation>Test bestått</translation>
    </message>
    <message>
        <source>Test échoué</source>
        <translation>Test ikke bestått</translation>
    </message>
    <message>
        <source>Test non évalué : pas fait, ou annulé par l&apos;appareil</source>
        <translation>Test ikke vurdert: ikke utført, eller avbrutt av instrumentet</translation>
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
        <translation>ingen server i config.xml</translation>
    </message>
    <message>
        <source>pilote PostgreSQL (QPSQL) absent</source>
        <translation>PostgreSQL-driver (QPSQL) mangler</translation>
    </message>
    <message>
        <source>la base est en version %1, ce programme attend la version %2 : un compte administrateur doit s&apos;y connecter une fois</source>
        <translation>databasen har versjon %1, dette programmet trenger versjon %2: en administratorkonto må koble til den én gang</translation>
    </message>
    <message>
        <source>Serveur : réglages de config.xml inutilisables (%1)</source>
        <translation>Server: innstillingene i config.xml er ubrukelige (%1)</translation>
    </message>
    <message>
        <source>Serveur injoignable</source>
        <translation>Serveren kan ikke nås</translation>
    </message>
    <message>
        <source>Serveur : compte ou mot de passe refusé</source>
        <translation>Server: konto eller passord avvist</translation>
    </message>
    <message>
        <source>Serveur : connexion chiffrée refusée (certificat)</source>
        <translation>Server: kryptert tilkobling avvist (sertifikat)</translation>
    </message>
    <message>
        <source>Serveur : %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Serveur : droits insuffisants pour ce compte</source>
        <translation>Server: denne kontoen mangler rettighetene</translation>
    </message>
    <message>
        <source>Envoi au serveur : file d&apos;attente inutilisable (%1)</source>
        <translation>Sending til serveren: køen er ubrukelig (%1)</translation>
    </message>
    <message>
        <source>l&apos;enregistrement %1 du serveur ne correspond pas à sa clé</source>
        <translation>serverens registrering %1 stemmer ikke med nøkkelen</translation>
    </message>
    <message>
        <source>l&apos;enregistrement %1 du serveur est illisible : %2</source>
        <translation>serverens registrering %1 er uleselig: %2</translation>
    </message>
    <message>
        <source>l&apos;enregistrement n&apos;est plus sur le serveur</source>
        <translation>registreringen er ikke lenger på serveren</translation>
    </message>
    <message>
        <source>impossible de créer le dossier %1</source>
        <translation>kan ikke opprette mappen %1</translation>
    </message>
    <message>
        <source>Serveur : connexion chiffrée impossible</source>
        <translation>Server: kryptert tilkobling umulig</translation>
    </message>
    <message>
        <source>Serveur plus récent que ce programme : mettre à jour le programme</source>
        <translation>Serveren er nyere enn dette programmet: oppdater programmet</translation>
    </message>
</context>
<context>
    <name>ServerSettings</name>
    <message>
        <source>port « %1 » invalide</source>
        <translation>ugyldig port «%1»</translation>
    </message>
    <message>
        <source>mode TLS « %1 » inconnu</source>
        <translation>ukjent TLS-modus «%1»</translation>
    </message>
    <message>
        <source>chemin du certificat « %1 » invalide</source>
        <translation>ugyldig sertifikatsti «%1»</translation>
    </message>
    <message>
        <source>certificat « %1 » ignoré en mode TLS « %2 », qui ne vérifie pas le serveur (verify-ca ou verify-full)</source>
        <translation>sertifikatet «%1» ignoreres i TLS-modus «%2», som ikke kontrollerer serveren (verify-ca eller verify-full)</translation>
    </message>
</context>
<context>
    <name>TestReport</name>
    <message>
        <source>Rapport de test du transformateur</source>
        <translation>Testrapport for transformatoren</translation>
    </message>
    <message>
        <source>KELVORANTE 2 — fichier d&apos;enregistrement %1</source>
        <translation>KELVORANTE 2 — registreringsfil %1</translation>
    </message>
    <message>
        <source>Verdict global</source>
        <translation>Samlet vurdering</translation>
    </message>
    <message>
        <source>Verdict global : %1</source>
        <translation>Samlet vurdering: %1</translation>
    </message>
    <message>
        <source>Rapport de transformation selon %1 : %2</source>
        <translation>Omsetningsforhold etter %1: %2</translation>
    </message>
    <message>
        <source>Tests 1 à 19 de l&apos;appareil : %1 conforme(s), %2 non conforme(s), %3 non évalué(s)</source>
        <translation>Instrumentets tester 1 til 19: %1 godkjent, %2 ikke godkjent, %3 ikke vurdert</translation>
    </message>
    <message>
        <source>Le test est non conforme dès qu&apos;un des tests 1 à 19 ou le rapport de transformation l&apos;est ; il est conforme quand tous le sont, non évalué sinon.</source>
        <translation>Testen er ikke godkjent så snart en av testene 1 til 19 eller omsetningsforholdet ikke er det; den er godkjent når alle er det, ellers ikke vurdert.</translation>
    </message>
    <message>
        <source>Signatures</source>
        <translation>Signaturer</translation>
    </message>
    <message>
        <source>Testé par</source>
        <translation>Testet av</translation>
    </message>
    <message>
        <source>Approuvé par</source>
        <translation>Godkjent av</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Navn:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Dato:</translation>
    </message>
    <message>
        <source>Signature :</source>
        <translation>Signatur:</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Vurdering</translation>
    </message>
    <message>
        <source>Rapports de transformation</source>
        <translation>Omsetningsforhold</translation>
    </message>
    <message>
        <source>Rapport nominal (rapport des spires) : %1</source>
        <translation>Nominell omsetning (vindingsforhold): %1</translation>
    </message>
    <message>
        <source>Rapport nominal (rapport des tensions composées) : %1</source>
        <translation>Nominell omsetning (forhold mellom linjespenninger): %1</translation>
    </message>
    <message>
        <source>Tolérance sur chaque phase : %1</source>
        <translation>Toleranse for hver fase: %1</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Rapport mesuré</source>
        <translation>Målt omsetning</translation>
    </message>
    <message>
        <source>Rapport nominal</source>
        <translation>Nominell omsetning</translation>
    </message>
    <message>
        <source>Écart ε</source>
        <translation>Avvik ε</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Grense</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Gjennomsnitt</translation>
    </message>
    <message>
        <source>Écart entre phases : %1 (limite %2) — %3</source>
        <translation>Avvik mellom faser: %1 (grense %2) — %3</translation>
    </message>
    <message>
        <source>Écart entre phases : non calculé (il faut les trois rapports)</source>
        <translation>Avvik mellom faser: ikke beregnet (alle tre omsetningene trengs)</translation>
    </message>
    <message>
        <source>Verdict du rapport de transformation (%1) : %2</source>
        <translation>Vurdering av omsetningsforholdet (%1): %2</translation>
    </message>
    <message>
        <source>Aucune courbe</source>
        <translation>Ingen kurve</translation>
    </message>
    <message>
        <source>Gamme et commentaire</source>
        <translation>Måleområde og kommentar</translation>
    </message>
    <message>
        <source>(aucun commentaire)</source>
        <translation>(ingen kommentar)</translation>
    </message>
    <message>
        <source>page %1 sur %2</source>
        <translation>side %1 av %2</translation>
    </message>
    <message>
        <source>Empreinte SHA-256 du fichier d&apos;enregistrement %1 :</source>
        <translation>SHA-256-fingeravtrykk av registreringsfilen %1:</translation>
    </message>
    <message>
        <source>le document PDF n&apos;a pas pu être commencé</source>
        <translation>PDF-dokumentet kunne ikke startes</translation>
    </message>
    <message>
        <source>le document PDF n&apos;a pas pu être terminé</source>
        <translation>PDF-dokumentet kunne ikke fullføres</translation>
    </message>
    <message>
        <source>Approuvé par %1 le %2 (décision n° %3)</source>
        <translation>Godkjent av %1 den %2 (beslutning nr. %3)</translation>
    </message>
    <message>
        <source>À reprendre (%1, %2, décision n° %3)</source>
        <translation>Må gjøres om (%1, %2, beslutning nr. %3)</translation>
    </message>
    <message>
        <source>Commentaire de l&apos;ingénieur : %1</source>
        <translation>Ingeniørens kommentar: %1</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>⚠ dérive %1 depuis le %2</source>
        <translation>⚠ drift %1 siden %2</translation>
    </message>
</context>
<context>
    <name>TrendDialog</name>
    <message>
        <source>Suivi du transformateur %1 du poste %2</source>
        <translation>Historikk for transformator %1 i nettstasjon %2</translation>
    </message>
    <message>
        <source>Double-cliquer sur un essai pour l&apos;ouvrir</source>
        <translation>Dobbeltklikk på en måling for å åpne den</translation>
    </message>
    <message>
        <source>ε (%)</source>
        <translation>ε (%)</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>Eksporter PDF</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Eksporter CSV</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Søker på serveren…</translation>
    </message>
    <message>
        <source>Sans le serveur : %1</source>
        <translation>Uten serveren: %1</translation>
    </message>
    <message>
        <source>%1 essai(s)</source>
        <translation>%1 måling(er)</translation>
    </message>
    <message>
        <source>Poste : %1    Transformateur : %2    Code GDO : %3</source>
        <translation>Nettstasjon: %1    Transformator: %2    Nettselskapskode: %3</translation>
    </message>
    <message>
        <source>Aucun essai de ce transformateur n&apos;a été trouvé.</source>
        <translation>Ingen måling av denne transformatoren ble funnet.</translation>
    </message>
    <message>
        <source>Plaque signalétique (essai du %1) : %2, %3, HT %4, BT %5, fusibles %6</source>
        <translation>Merkeskilt (måling %1): %2, %3, HS %4, LS %5, sikringer %6</translation>
    </message>
    <message>
        <source>Couplage %1, prise %2, pas %3 %, u_k %4 %</source>
        <translation>Koblingsgruppe %1, trinn %2, trinnstørrelse %3 %, u_k %4 %</translation>
    </message>
    <message>
        <source>Sur le serveur seulement</source>
        <translation>Bare på serveren</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Grense</translation>
    </message>
    <message>
        <source>%1 (non évalué)</source>
        <translation>%1 (ikke vurdert)</translation>
    </message>
    <message>
        <source>défaillant depuis le %1</source>
        <translation>feiler siden %1</translation>
    </message>
    <message>
        <source>Téléchargement de l&apos;essai depuis le serveur…</source>
        <translation>Laster ned målingen fra serveren…</translation>
    </message>
    <message>
        <source>L&apos;essai n&apos;a pas pu être téléchargé : %1</source>
        <translation>Målingen kunne ikke lastes ned: %1</translation>
    </message>
    <message>
        <source>Suivi_%1_%2</source>
        <translation>Historikk_%1_%2</translation>
    </message>
    <message>
        <source>%1 du poste %2</source>
        <translation>%1 i nettstasjon %2</translation>
    </message>
    <message>
        <source>Dérive</source>
        <translation>Drift</translation>
    </message>
    <message>
        <source>Empreintes SHA-256 des enregistrements</source>
        <translation>SHA-256-fingeravtrykk for registreringene</translation>
    </message>
    <message>
        <source>Suivi du transformateur</source>
        <translation>Transformatorhistorikk</translation>
    </message>
    <message>
        <source>Suivi du transformateur %1</source>
        <translation>Transformatorhistorikk %1</translation>
    </message>
    <message>
        <source>Conforme</source>
        <translation>Godkjent</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Ikke godkjent</translation>
    </message>
    <message>
        <source>Non évalué</source>
        <translation>Ikke vurdert</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Releveur</source>
        <translation>Måler</translation>
    </message>
    <message>
        <source>Rapport 1</source>
        <translation>Omsetning 1</translation>
    </message>
    <message>
        <source>Rapport 2</source>
        <translation>Omsetning 2</translation>
    </message>
    <message>
        <source>Rapport 3</source>
        <translation>Omsetning 3</translation>
    </message>
    <message>
        <source>Écart entre phases</source>
        <translation>Avvik mellom faser</translation>
    </message>
    <message>
        <source>Verdict rapports</source>
        <translation>Omsetningsvurdering</translation>
    </message>
    <message>
        <source>Contrôles</source>
        <translation>Kontroller</translation>
    </message>
    <message>
        <source>Ce portable</source>
        <translation>Denne PC-en</translation>
    </message>
    <message>
        <source>Décider…</source>
        <translation>Bestem…</translation>
    </message>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Ingeniørens beslutning</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas enregistré la décision :
%1</source>
        <translation>Serveren registrerte ikke beslutningen:
%1</translation>
    </message>
    <message>
        <source>Approbation</source>
        <translation>Godkjenning</translation>
    </message>
</context>
<context>
    <name>UploadService</name>
    <message>
        <source>Enregistrement non mis en attente d&apos;envoi : %1</source>
        <translation>Registreringen ble ikke lagt i sendekøen: %1</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) en attente d&apos;envoi</source>
        <translation>%1 registrering(er) venter på sending</translation>
    </message>
    <message>
        <source>file d&apos;envoi endommagée, mise de côté (%1)</source>
        <translation>sendekøen er skadet, lagt til side (%1)</translation>
    </message>
    <message>
        <source>file d&apos;envoi endommagée (%1), impossible de la renommer</source>
        <translation>sendekøen er skadet (%1), kan ikke gi den nytt navn</translation>
    </message>
    <message>
        <source>file d&apos;envoi de l&apos;ancien index non reprise (%1)</source>
        <translation>sendekøen i den gamle indeksen ble ikke overtatt (%1)</translation>
    </message>
    <message>
        <source>Serveur : liaison non vérifiée</source>
        <translation>Server: forbindelsen er ikke verifisert</translation>
    </message>
    <message>
        <source>Enregistrement trop gros pour le serveur (%1 Mo, 8 Mo au plus) : il n&apos;est pas envoyé</source>
        <translation>Registreringen er for stor for serveren (%1 MB, høyst 8 MB): den sendes ikke</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) refusé(s) par le serveur, non renvoyé(s) (%2)</source>
        <translation>%1 registrering(er) avvist av serveren, ikke sendt på nytt (%2)</translation>
    </message>
</context>
<context>
    <name>Uploader</name>
    <message>
        <source>un enregistrement en attente est illisible</source>
        <translation>en ventende registrering er uleselig</translation>
    </message>
    <message>
        <source>le contenu en attente ne correspond plus à sa clé</source>
        <translation>det ventende innholdet stemmer ikke lenger med nøkkelen</translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>A propos de DAXO-SA</source>
        <translation>Om DAXO-SA</translation>
    </message>
    <message>
        <source>Produit Daxo</source>
        <translation>Daxo-produkt</translation>
    </message>
    <message>
        <source>Version: 1.0</source>
        <translation>Versjon: 1.0</translation>
    </message>
    <message>
        <source>Version Binaire : <byte value="xd"/>
</source>
        <translation>Fastvareversjon: </translation>
    </message>
    <message>
        <source>Version 200: version de base du DEREZUDEDIR2 <byte value="xd"/>
</source>
        <translation>Versjon 200: grunnversjon av DEREZUDEDIR2 </translation>
    </message>
    <message>
        <source>Version 300: gestion des 10 enregistrements et multilangue. <byte value="xd"/>
</source>
        <translation>Versjon 300: 10 lagrede registreringer og flere språk. </translation>
    </message>
    <message>
        <source>Version 301: commande pour passer la coupure de l&apos;alim du KVX2 de 2 a 10 minutes. <byte value="xd"/>
</source>
        <translation>Versjon 301: kommando for å sette avstengingstiden for KVX2 fra 2 til 10 minutter. </translation>
    </message>
    <message>
        <source>Version 302: commande pour passer choix de la gamme au demarrage. <byte value="xd"/>
</source>
        <translation>Versjon 302: kommando for å velge måleområde ved oppstart. </translation>
    </message>
    <message>
        <source>Version 303 rend le bon resultat meme si pas d&apos;enregistrement suite a Test_clear <byte value="xd"/>
</source>
        <translation>Versjon 303 gir riktig resultat selv uten registrering etter Test_clear </translation>
    </message>
    <message>
        <source>Version 304 mode UK sauvegarde de la gamme en cours <byte value="xd"/>
</source>
        <translation>Versjon 304 UK-modus lagrer gjeldende måleområde </translation>
    </message>
    <message>
        <source>Version 305 rajout d&apos;une 4eme gamme 1-5KV <byte value="xd"/>
</source>
        <translation>Versjon 305 legger til et 4. område 1-5KV </translation>
    </message>
    <message>
        <source>Version 306 numerotation des courbes sauvees <byte value="xd"/>
</source>
        <translation>Versjon 306 nummerering av lagrede kurver </translation>
    </message>
    <message>
        <source>Version 400-403 calcul et mise en forme du ratio <byte value="xd"/>
</source>
        <translation>Versjon 400-403 beregning og formatering av forholdet </translation>
    </message>
    <message>
        <source>Version PC : <byte value="xd"/>
</source>
        <translation>PC-versjon: </translation>
    </message>
    <message>
        <source>Version 300: version de base du DEREZUDEDIR2 <byte value="xd"/>
</source>
        <translation>Versjon 300: grunnversjon av DEREZUDEDIR2 </translation>
    </message>
    <message>
        <source>Version 301: version francaise <byte value="xd"/>
</source>
        <translation>Versjon 301: fransk versjon </translation>
    </message>
    <message>
        <source>Version 302: version internationale <byte value="xd"/>
</source>
        <translation>Versjon 302: internasjonal versjon </translation>
    </message>
    <message>
        <source>Version 303: maj version internationale<byte value="xd"/>
</source>
        <translation>Versjon 303: oppdatert internasjonal versjon</translation>
    </message>
    <message>
        <source>Version 401: affiche le ratio<byte value="xd"/>
</source>
        <translation>Versjon 401: viser forholdet</translation>
    </message>
    <message>
        <source>Version 500: ameliorations de l&apos;interface graphique<byte value="xd"/>
</source>
        <translation>Versjon 500: forbedringer av brukergrensesnittet</translation>
    </message>
    <message>
        <source>Version 501: patch pour circuit ouvert<byte value="xd"/>
</source>
        <translation>Versjon 501: korrigering for åpen krets</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versjon %1</translation>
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
        <translation>Oppdater korrigeringen:</translation>
    </message>
    <message>
        <source>Cour-circuit</source>
        <translation>Kortslutning</translation>
    </message>
    <message>
        <source>Patch court-circuit</source>
        <translation>Kortslutningsoppdatering</translation>
    </message>
</context>
<context>
    <name>recup_cutoff</name>
    <message>
        <source>Selectionner le temps avant extinction du KVX2</source>
        <translation>Velg tiden før KVX2 slår seg av</translation>
    </message>
    <message>
        <source>Temps de coupure en secondes</source>
        <translation>Avstengingstid i sekunder</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 minutter</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minutter</translation>
    </message>
    <message>
        <source> 4 minutes</source>
        <translation> 4 minutter</translation>
    </message>
    <message>
        <source> 8  minutes</source>
        <translation> 8  minutter</translation>
    </message>
    <message>
        <source>Temps de coupure</source>
        <translation>Avstengingstid</translation>
    </message>
</context>
<context>
    <name>recup_enreg</name>
    <message>
        <source>Recuperation des donnees</source>
        <translation>Henting av data</translation>
    </message>
    <message>
        <source>Selectionner l&apos;enregistrement a telecharger</source>
        <translation>Velg registreringen som skal lastes ned</translation>
    </message>
    <message>
        <source>Dernier
enregistrement</source>
        <translation>Siste
registrering</translation>
    </message>
    <message>
        <source>Enregistrement
n-1</source>
        <translation>Registrering
n-1</translation>
    </message>
    <message>
        <source>Enregistrement
n-2</source>
        <translation>Registrering
n-2</translation>
    </message>
    <message>
        <source>Enregistrement
n-3</source>
        <translation>Registrering
n-3</translation>
    </message>
    <message>
        <source>Enregistrement
n-4</source>
        <translation>Registrering
n-4</translation>
    </message>
    <message>
        <source>Enregistrement
n-5</source>
        <translation>Registrering
n-5</translation>
    </message>
    <message>
        <source>Enregistrement
n-6</source>
        <translation>Registrering
n-6</translation>
    </message>
    <message>
        <source>Enregistrement
n-7</source>
        <translation>Registrering
n-7</translation>
    </message>
    <message>
        <source>Enregistrement
n-8</source>
        <translation>Registrering
n-8</translation>
    </message>
    <message>
        <source>Enregistrement
n-9</source>
        <translation>Registrering
n-9</translation>
    </message>
    <message>
        <source>EFFACEMENT DES ENREGISTREMENTS DANS KELVORANTE2</source>
        <translation>SLETT REGISTRERINGENE I KELVORANTE2</translation>
    </message>
</context>
<context>
    <name>recup_gamme</name>
    <message>
        <source>Selectionner le choix de la gamme au demarrage du KVX2</source>
        <translation>Velg måleområdet ved oppstart av KVX2</translation>
    </message>
    <message>
        <source> Gamme-5-9 kV</source>
        <translation> Område 5-9 kV</translation>
    </message>
    <message>
        <source>Gamme 10-19 kV</source>
        <translation>Område 10-19 kV</translation>
    </message>
    <message>
        <source>Gamme 20-33 kV</source>
        <translation>Område 20-33 kV</translation>
    </message>
    <message>
        <source>  Derniere Gamme utilisee</source>
        <translation>  Sist brukte område</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage</source>
        <translation>Måleområde ved oppstart</translation>
    </message>
</context>
<context>
    <name>recup_info</name>
    <message>
        <source>Debug</source>
        <translation>Feilsøking</translation>
    </message>
</context>
<context>
    <name>recup_pile</name>
    <message>
        <source>Choix du type de pile de l&apos;appareil</source>
        <translation>Instrumentets batteritype</translation>
    </message>
    <message>
        <source>Choix du type de batterie</source>
        <translation>Batteritype</translation>
    </message>
</context>
<context>
    <name>xmlconfig</name>
    <message>
        <source>fichier de configuration illisible, laissé tel quel</source>
        <translation>uleselig konfigurasjonsfil, latt være som den er</translation>
    </message>
    <message>
        <source>configuration ouverte en lecture seule</source>
        <translation>konfigurasjonen er åpnet skrivebeskyttet</translation>
    </message>
</context>
<context>
    <name>xmlreader</name>
    <message>
        <source>fichier introuvable</source>
        <translation>finner ikke filen</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier</source>
        <translation>dette er ikke en fil</translation>
    </message>
    <message>
        <source>fichier trop volumineux (plus de %1 Mio)</source>
        <translation>filen er for stor (mer enn %1 MiB)</translation>
    </message>
    <message>
        <source>lecture impossible (%1)</source>
        <translation>kan ikke lese (%1)</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 attributs sur un élément</source>
        <translation>dokumentet avvist: mer enn %1 attributter på et element</translation>
    </message>
    <message>
        <source>document refusé : il déclare une DTD interne ou des entités</source>
        <translation>dokumentet avvist: det deklarerer en intern DTD eller entiteter</translation>
    </message>
    <message>
        <source>document refusé : il fait référence à l&apos;entité « %1 »</source>
        <translation>dokumentet avvist: det viser til entiteten «%1»</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 niveaux d&apos;éléments</source>
        <translation>dokumentet avvist: mer enn %1 elementnivåer</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 nœuds</source>
        <translation>dokumentet avvist: mer enn %1 noder</translation>
    </message>
    <message>
        <source>document XML mal formé (ligne %1, colonne %2 : %3)</source>
        <translation>feilformet XML-dokument (linje %1, kolonne %2: %3)</translation>
    </message>
    <message>
        <source>document XML mal formé (%1)</source>
        <translation>feilformet XML-dokument (%1)</translation>
    </message>
</context>
<context>
    <name>xmlrecord</name>
    <message>
        <source>ce n&apos;est pas un enregistrement KELVORANTE 2 (pas d&apos;élément %1)</source>
        <translation>ikke en KELVORANTE 2-registrering (mangler elementet %1)</translation>
    </message>
    <message>
        <source>enregistrement trop volumineux (plus de %1 Mio)</source>
        <translation>registreringen er for stor (mer enn %1 MiB)</translation>
    </message>
    <message>
        <source>le champ %1 a %2 caractères, plus que les %3 qu&apos;un enregistrement peut contenir</source>
        <translation>feltet %1 har %2 tegn, flere enn de %3 en registrering kan inneholde</translation>
    </message>
    <message>
        <source>élément curve (ligne %1) : num=« %2 » n&apos;est pas un numéro de courbe (0 à %3)</source>
        <translation>curve-element (linje %1): num=«%2» er ikke et kurvenummer (0 til %3)</translation>
    </message>
    <message>
        <source>courbe %1 : plus de %2 points</source>
        <translation>kurve %1: mer enn %2 punkter</translation>
    </message>
    <message>
        <source>élément point (ligne %1, courbe %2) : %3=« %4 » n&apos;est pas un nombre entier de -%5 à %5</source>
        <translation>point-element (linje %1, kurve %2): %3=«%4» er ikke et heltall fra -%5 til %5</translation>
    </message>
    <message>
        <source>la courbe %1 a %2 points, plus que les %3 qu&apos;un enregistrement peut contenir</source>
        <translation>kurve %1 har %2 punkter, flere enn de %3 en registrering kan inneholde</translation>
    </message>
    <message>
        <source>le point %1 de la courbe %2 (%3 ; %4) n&apos;est pas fait de nombres entiers de -%5 à %5</source>
        <translation>punkt %1 på kurve %2 (%3; %4) består ikke av heltall fra -%5 til %5</translation>
    </message>
</context>
<context>
    <name>xmlwriter</name>
    <message>
        <source>création impossible (%1)</source>
        <translation>kan ikke opprette (%1)</translation>
    </message>
    <message>
        <source>droits d&apos;accès impossibles à fixer (%1)</source>
        <translation>kan ikke angi tilgangsrettighetene (%1)</translation>
    </message>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>kan ikke skrive (%1)</translation>
    </message>
    <message>
        <source>le fichier n&apos;a pas pu être remplacé (%1)</source>
        <translation>filen kunne ikke erstattes (%1)</translation>
    </message>
    <message>
        <source>écriture interrompue après %1 octets sur %2 (disque plein ?)</source>
        <translation>skrivingen stoppet etter %1 av %2 byte (full disk?)</translation>
    </message>
</context>
</TS>
