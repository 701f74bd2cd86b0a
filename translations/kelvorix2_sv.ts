<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv" sourcelanguage="fr">
<context>
    <name>AnalysisPanel</name>
    <message>
        <source>ε = %1</source>
        <translation>ε = %1</translation>
    </message>
    <message>
        <source>spires, %1</source>
        <translation>varv, %1</translation>
    </message>
    <message>
        <source>U1/U2</source>
        <translation>U1/U2</translation>
    </message>
    <message>
        <source>Rapport nominal %1 (%2)</source>
        <translation>Nominellt omsättningstal %1 (%2)</translation>
    </message>
    <message>
        <source>écart entre phases %1 (max %2)</source>
        <translation>avvikelse mellan faser %1 (max %2)</translation>
    </message>
    <message>
        <source>Rapports : %1</source>
        <translation>Omsättningstal: %1</translation>
    </message>
</context>
<context>
    <name>Approval</name>
    <message>
        <source>Approuvé par %1 le %2</source>
        <translation>Godkänd av %1 den %2</translation>
    </message>
    <message>
        <source>À reprendre (%1, %2)</source>
        <translation>Ska göras om (%1, %2)</translation>
    </message>
    <message>
        <source> (état au %1)</source>
        <translation> (per %1)</translation>
    </message>
    <message>
        <source>Aucun serveur ne garde les décisions.</source>
        <translation>Ingen server sparar besluten.</translation>
    </message>
</context>
<context>
    <name>ComparisonOverlay</name>
    <message>
        <source>Rapport non mesuré sur l&apos;un des deux enregistrements</source>
        <translation>Omsättningstal inte uppmätt i en av de två registreringarna</translation>
    </message>
    <message>
        <source>Évolution au-delà du seuil de %1 %</source>
        <translation>Ändring över tröskeln %1 %</translation>
    </message>
    <message>
        <source>Évolution depuis l&apos;enregistrement du %1</source>
        <translation>Ändring sedan registreringen från %1</translation>
    </message>
    <message>
        <source>Comparé à l&apos;enregistrement précédent de ce transformateur : %1 du %2 (courbes en pointillés ; évolution des rapports marquée %3 au-delà de %4 %)</source>
        <translation>Jämfört med transformatorns föregående registrering: %1 från %2 (streckade kurvor; ändringar av omsättningstal över %4 % markerade %3)</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Exporter CSV %1</source>
        <translation>Exportera CSV %1</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)</source>
        <translation>CSV-filer (*.csv)</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Impossible d&apos;exporter le fichier CSV %1 :
%2</source>
        <translation>Kan inte exportera CSV-filen %1:
%2</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Exportera CSV</translation>
    </message>
    <message>
        <source>Le fichier CSV %1 a été écrit.</source>
        <translation>CSV-filen %1 har skrivits.</translation>
    </message>
</context>
<context>
    <name>CsvExportDialog</name>
    <message>
        <source>Exporter CSV</source>
        <translation>Exportera CSV</translation>
    </message>
    <message>
        <source>Pour quel usage le fichier CSV est-il écrit ?</source>
        <translation>Vad ska CSV-filen användas till?</translation>
    </message>
    <message>
        <source>Tableur de ce poste</source>
        <translation>Kalkylprogram på den här datorn</translation>
    </message>
    <message>
        <source>Données (RFC 4180)</source>
        <translation>Data (RFC 4180)</translation>
    </message>
    <message>
        <source>Séparateur « , », point décimal, dates AAAA-MM-JJ, UTF-8 sans BOM, textes écrits tels quels : pour les scripts et les autres logiciels.</source>
        <translation>Avgränsare ”,”, decimalpunkt, datum ÅÅÅÅ-MM-DD, UTF-8 utan BOM, texter skrivna som de är: för skript och andra program.</translation>
    </message>
    <message>
        <source>Séparateur « %1 », décimales « %2 », dates comme %3, UTF-8 avec BOM ; un texte commençant par = + - @ reçoit une apostrophe devant lui pour ne pas être pris pour une formule.</source>
        <translation>Avgränsare ”%1”, decimaltecken ”%2”, datum som %3, UTF-8 med BOM; en text som börjar med = + - @ får en apostrof framför sig så att den inte tas för en formel.</translation>
    </message>
</context>
<context>
    <name>DecisionDialog</name>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Ingenjörens beslut</translation>
    </message>
    <message>
        <source>État actuel : aucune décision</source>
        <translation>Nuvarande status: inget beslut</translation>
    </message>
    <message>
        <source>État actuel : %1</source>
        <translation>Nuvarande status: %1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>Visa rapporten</translation>
    </message>
    <message>
        <source>Approuvé</source>
        <translation>Godkänd</translation>
    </message>
    <message>
        <source>À reprendre</source>
        <translation>Ska göras om</translation>
    </message>
    <message>
        <source>Retirer l&apos;approbation</source>
        <translation>Dra tillbaka godkännandet</translation>
    </message>
    <message>
        <source>Commentaire :</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>%1 / %2 caractères</source>
        <translation>%1 / %2 tecken</translation>
    </message>
</context>
<context>
    <name>DialogTelech</name>
    <message>
        <source>ATmega File - Attention</source>
        <translation>ATmega-fil - Varning</translation>
    </message>
    <message>
        <source>Impossible de lire %1:
%2.
Le fichier n&apos;existe pas ou est deja utilisé par un programme</source>
        <translation>Kan inte läsa %1:
%2.
Filen finns inte eller används redan av ett program</translation>
    </message>
    <message>
        <source>Le fichier %1 est vide : il n&apos;y a rien a envoyer a l&apos;appareil.
La mise a jour n&apos;est pas lancee.</source>
        <translation>Filen %1 är tom: det finns inget att skicka till instrumentet.
Uppdateringen startas inte.</translation>
    </message>
    <message>
        <source>Le fichier %1 est trop grand (%2 octets) : l&apos;appareil en accepte au plus %3.
La mise a jour n&apos;est pas lancee.</source>
        <translation>Filen %1 är för stor (%2 byte): instrumentet tar emot högst %3.
Uppdateringen startas inte.</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Mise a jour firmware</source>
        <translation>Uppdatering av fast programvara</translation>
    </message>
    <message>
        <source>Mise a jour terminee : %1 pages ecrites, le nouveau firmware a demarre.</source>
        <translation>Uppdateringen är klar: %1 sidor skrivna, den nya fasta programvaran har startat.</translation>
    </message>
    <message>
        <source>L&apos;appareil n&apos;est pas connecte : la mise a jour n&apos;est pas lancee.
Verifier la liaison.</source>
        <translation>Instrumentet är inte anslutet: uppdateringen startas inte.
Kontrollera anslutningen.</translation>
    </message>
    <message>
        <source>L&apos;appareil n&apos;est pas passe en mode mise a jour (pas de reponse a RESET 00).
Aucune page n&apos;a ete ecrite : verifier la liaison puis relancer la mise a jour.</source>
        <translation>Instrumentet gick inte in i uppdateringsläge (inget svar på RESET 00).
Ingen sida skrevs: kontrollera anslutningen och starta uppdateringen igen.</translation>
    </message>
    <message>
        <source>La mise a jour a echoue a la page %1 (pages 0 a %2) : le boot loader ne repond plus.
L&apos;appareil reste dans son boot loader : relancer la mise a jour.</source>
        <translation>Uppdateringen misslyckades på sida %1 (sidor 0 till %2): startladdaren svarar inte längre.
Instrumentet stannar i sin startladdare: starta uppdateringen igen.</translation>
    </message>
    <message>
        <source>Toutes les pages ont ete ecrites, mais l&apos;appareil n&apos;a pas confirme le demarrage du nouveau firmware.
Verifier l&apos;appareil.</source>
        <translation>Alla sidor skrevs, men instrumentet bekräftade inte att den nya fasta programvaran startade.
Kontrollera instrumentet.</translation>
    </message>
    <message>
        <source>La liaison avec l&apos;appareil a ete perdue avant l&apos;envoi des pages.
Aucune page n&apos;a ete ecrite : verifier la liaison puis relancer la mise a jour.</source>
        <translation>Anslutningen till instrumentet bröts innan sidorna skickades.
Ingen sida skrevs: kontrollera anslutningen och starta uppdateringen igen.</translation>
    </message>
    <message>
        <source>La liaison avec l&apos;appareil a ete perdue a la page %1 (pages 0 a %2).
L&apos;appareil reste dans son boot loader : le reconnecter puis relancer la mise a jour.</source>
        <translation>Anslutningen till instrumentet bröts på sida %1 (sidor 0 till %2).
Instrumentet stannar i sin startladdare: anslut det igen och starta uppdateringen igen.</translation>
    </message>
    <message>
        <source>Mise a jour de l&apos;appareil en cours...</source>
        <translation>Uppdaterar instrumentet...</translation>
    </message>
    <message>
        <source>Ouvrir un fichier</source>
        <translation>Öppna en fil</translation>
    </message>
    <message>
        <source>D&apos;abord choisir le fichier puis mettre à jour la version</source>
        <translation>Välj först filen och uppdatera sedan versionen</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>lance mise à jour</source>
        <translation>Starta uppdatering</translation>
    </message>
    <message>
        <source>Controle manuel</source>
        <translation>Manuell styrning</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>Lancement</source>
        <translation>Starta</translation>
    </message>
    <message>
        <source>RETOUR  MODE BOOT</source>
        <translation>TILLBAKA TILL BOOTLÄGE</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Skicka</translation>
    </message>
    <message>
        <source>JDB clear</source>
        <translation>Töm logg</translation>
    </message>
    <message>
        <source>Max Page</source>
        <translation>Max sida</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Sida</translation>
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
        <translation>Alla sidor skrevs, men anslutningen till instrumentet bröts innan det bekräftade att den nya fasta programvaran startade.
Anslut instrumentet igen: om det stannade i sin startladdare, starta uppdateringen igen.</translation>
    </message>
    <message>
        <source>Inverser RTS/DTR</source>
        <translation>Invertera RTS/DTR</translation>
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
        <translation>Registreringshistorik</translation>
    </message>
    <message>
        <source>Rechercher :</source>
        <translation>Sök:</translation>
    </message>
    <message>
        <source>Poste, transformateur, date, code, puissance ou verdict</source>
        <translation>Nätstation, transformator, datum, kod, effekt eller bedömning</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Poste</source>
        <translation>Nätstation</translation>
    </message>
    <message>
        <source>Transformateur</source>
        <translation>Transformator</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Code GDO</source>
        <translation>Nätbolagskod</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bedömning</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) sur %2</source>
        <translation>%1 registrering(ar) av %2</translation>
    </message>
    <message>
        <source> ; %1 fichier(s) illisible(s) non listé(s)</source>
        <translation>; %1 oläsbar(a) fil(er) visas inte</translation>
    </message>
    <message>
        <source>Les enregistrements de ce portable, ou ceux de tous les portables envoyés au serveur</source>
        <translation>Den här datorns registreringar, eller de som alla datorer skickat till servern</translation>
    </message>
    <message>
        <source>Ce portable</source>
        <translation>Den här datorn</translation>
    </message>
    <message>
        <source>Serveur</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>Dator</translation>
    </message>
    <message>
        <source>Envoi serveur</source>
        <translation>Uppladdning</translation>
    </message>
    <message>
        <source>Envoyé</source>
        <translation>Skickad</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Väntar</translation>
    </message>
    <message>
        <source>les %1 enregistrements les plus récents du serveur</source>
        <translation>serverns %1 senaste registreringar</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) du serveur</source>
        <translation>%1 registrering(ar) från servern</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la copie du serveur : %1</source>
        <translation>Kan inte spara serverns kopia: %1</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Söker på servern…</translation>
    </message>
    <message>
        <source>Refusé : %1</source>
        <translation>Avvisad: %1</translation>
    </message>
    <message>
        <source>Tous les essais du transformateur de l&apos;enregistrement choisi</source>
        <translation>Alla mätningar av transformatorn i den valda registreringen</translation>
    </message>
    <message>
        <source>Suivi du transformateur…</source>
        <translation>Transformatorhistorik…</translation>
    </message>
    <message>
        <source>Décider…</source>
        <translation>Besluta…</translation>
    </message>
    <message>
        <source>Approbation</source>
        <translation>Godkännande</translation>
    </message>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Ingenjörens beslut</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas enregistré la décision :
%1</source>
        <translation>Servern registrerade inte beslutet:
%1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>Visa rapporten</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Releve d&apos;information</source>
        <translation>Uppgifter</translation>
    </message>
    <message>
        <source>Nom du releveur :</source>
        <translation>Kontrollant:</translation>
    </message>
    <message>
        <source>Nom du poste :</source>
        <translation>Nätstation:</translation>
    </message>
    <message>
        <source>N du transformateur :</source>
        <translation>Transformator nr:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Code GDO :</source>
        <translation>Nätbolagskod:</translation>
    </message>
    <message>
        <source>Fabricant :</source>
        <translation>Tillverkare:</translation>
    </message>
    <message>
        <source>Puissance :</source>
        <translation>Effekt:</translation>
    </message>
    <message>
        <source>Tension HT :</source>
        <translation>HS-spänning:</translation>
    </message>
    <message>
        <source>Tension bt :</source>
        <translation>LS-spänning:</translation>
    </message>
    <message>
        <source>Presence fusibles :</source>
        <translation>Säkringar monterade:</translation>
    </message>
    <message>
        <source>Resultats des tests</source>
        <translation>Testresultat</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.A (prim.) Circuit ouvert</source>
        <translation>Neutral (sek.) / HT.A (prim.) Öppen krets</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.B (prim.) Circuit ouvert</source>
        <translation>Neutral (sek.) / HT.B (prim.) Öppen krets</translation>
    </message>
    <message>
        <source>Neutre (sec.) / HT.C (prim.) Circuit ouvert</source>
        <translation>Neutral (sek.) / HT.C (prim.) Öppen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.A (prim.) Circuit ouvert</source>
        <translation>Jord (chassi) / HT.A (prim.) Öppen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.B (prim.) Circuit ouvert</source>
        <translation>Jord (chassi) / HT.B (prim.) Öppen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / HT.C (prim.) Circuit ouvert</source>
        <translation>Jord (chassi) / HT.C (prim.) Öppen krets</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.A (sec.) Continuite</source>
        <translation>Neutral (sek.) / BT.A (sek.) Kontinuitet</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.B (sec.) Continuite</source>
        <translation>Neutral (sek.) / BT.B (sek.) Kontinuitet</translation>
    </message>
    <message>
        <source>Neutre (sec.) / BT.C (sec.) Continuite</source>
        <translation>Neutral (sek.) / BT.C (sek.) Kontinuitet</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.A (sec.) Circuit ouvert</source>
        <translation>Jord (chassi) / BT.A (sek.) Öppen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.B (sec.) Circuit ouvert</source>
        <translation>Jord (chassi) / BT.B (sek.) Öppen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / BT.C (sec.) Circuit ouvert</source>
        <translation>Jord (chassi) / BT.C (sek.) Öppen krets</translation>
    </message>
    <message>
        <source>Terre (chassis) / Neutre (sec.) Circuit ouvert</source>
        <translation>Jord (chassi) / Neutral (sek.) Öppen krets</translation>
    </message>
    <message>
        <source>HT.A (prim.) Coherence courbe</source>
        <translation>HT.A (prim.) Kurvkonsistens</translation>
    </message>
    <message>
        <source>HT.B (prim.) Coherence courbe</source>
        <translation>HT.B (prim.) Kurvkonsistens</translation>
    </message>
    <message>
        <source>HT.C (prim.) Coherence courbe</source>
        <translation>HT.C (prim.) Kurvkonsistens</translation>
    </message>
    <message>
        <source>BT.A (sec.) Coherence courbe</source>
        <translation>BT.A (sek.) Kurvkonsistens</translation>
    </message>
    <message>
        <source>BT.B (sec.) Coherence courbe</source>
        <translation>BT.B (sek.) Kurvkonsistens</translation>
    </message>
    <message>
        <source>BT.C (sec.) Coherence courbe</source>
        <translation>BT.C (sek.) Kurvkonsistens</translation>
    </message>
    <message>
        <source>Courbes HT</source>
        <translation>HS-kurvor</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Gamme Mesure :</source>
        <translation>Mätområde:</translation>
    </message>
    <message>
        <source>RATIO:</source>
        <translation>FÖRHÅLLANDE:</translation>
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
        <translation>Arkiv</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Telecharger</source>
        <translation>Hämta</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Skriv ut</translation>
    </message>
    <message>
        <source>Temps de Coupure du KVX2</source>
        <translation>Avstängningstid för KVX2</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage</source>
        <translation>Mätområde vid start</translation>
    </message>
    <message>
        <source>Se connecter</source>
        <translation>Anslut</translation>
    </message>
    <message>
        <source>Mise a jour firmware</source>
        <translation>Uppdatering av fast programvara</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>A propos de DAXO-SA</source>
        <translation>Om DAXO-SA</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Felsökning</translation>
    </message>
    <message>
        <source>Choix du type de batterie</source>
        <translation>Batterityp</translation>
    </message>
    <message>
        <source>ouvrir fichier debug</source>
        <translation>Öppna felsökningsfil</translation>
    </message>
    <message>
        <source>Patch court-circuit</source>
        <translation>Kortslutningskorrigering</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Varning</translation>
    </message>
    <message>
        <source>Les donnees n&apos;ont pas ete enregistrees. Voulez-vous les enregistrer ?</source>
        <translation>Data har inte sparats. Vill du spara dem?</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Enregistrer %1</source>
        <translation>Spara %1</translation>
    </message>
    <message>
        <source>Daxo Kelvorix2 (*.kv2)</source>
        <translation>Daxo Kelvorix2 (*.kv2)</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier %1 :
%2</source>
        <translation>Kan inte spara filen %1:
%2</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1 :
%2</source>
        <translation>Kan inte öppna filen %1:
%2</translation>
    </message>
    <message>
        <source>Connecte (%1)</source>
        <translation>Ansluten (%1)</translation>
    </message>
    <message>
        <source>Deconnecte</source>
        <translation>Frånkopplad</translation>
    </message>
    <message>
        <source>Impossible d&apos;imprimer sur %1.</source>
        <translation>Kan inte skriva ut till %1.</translation>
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
        <translation>Kan inte läsa filen %1:
%2</translation>
    </message>
    <message>
        <source>Lecture du fichier debug...</source>
        <translation>Läser felsökningsfilen...</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Aide introuvable.</source>
        <translation>Hjälpen hittades inte.</translation>
    </message>
    <message>
        <source>Effacement des enregistrements</source>
        <translation>Radering av registreringarna</translation>
    </message>
    <message>
        <source>Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?</source>
        <translation>Är du säker på att du vill radera alla registreringar i KELVORANTE2?</translation>
    </message>
    <message>
        <source>Temps de coupure</source>
        <translation>Avstängningstid</translation>
    </message>
    <message>
        <source>Temps de coupure %1 s</source>
        <translation>Avstängningstid %1 s</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage : %1</source>
        <translation>Mätområde vid start: %1</translation>
    </message>
    <message>
        <source>Aucun type de pile dans la configuration : rien n&apos;a ete envoye.</source>
        <translation>Ingen batterityp i konfigurationen: ingenting skickades.</translation>
    </message>
    <message>
        <source>Seuil de pile illisible dans &quot;%1&quot; : rien n&apos;a ete envoye.</source>
        <translation>Oläsbar batterigräns i &quot;%1&quot;: ingenting skickades.</translation>
    </message>
    <message>
        <source>seuil de pile : %1</source>
        <translation>Batterigräns: %1</translation>
    </message>
    <message>
        <source>Court-circuit</source>
        <translation>Kortslutning</translation>
    </message>
    <message>
        <source>L&apos;appareil ne reponds pas. Verifier la liaison.</source>
        <translation>Instrumentet svarar inte. Kontrollera anslutningen.</translation>
    </message>
    <message>
        <source>interrogation impossible</source>
        <translation>Förfrågan misslyckades</translation>
    </message>
    <message>
        <source>Enregistrement</source>
        <translation>Sparat</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analys</translation>
    </message>
    <message>
        <source>Couplage :</source>
        <translation>Kopplingsgrupp:</translation>
    </message>
    <message>
        <source>u_k (%) :</source>
        <translation>u_k (%):</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>valfritt</translation>
    </message>
    <message>
        <source>Prise :</source>
        <translation>Kopplarläge:</translation>
    </message>
    <message>
        <source>Position de la prise par rapport à la prise principale (0)</source>
        <translation>Kopplarläge i förhållande till huvudläget (0)</translation>
    </message>
    <message>
        <source>Pas (%) :</source>
        <translation>Steg (%):</translation>
    </message>
    <message>
        <source>Exporter rapport PDF</source>
        <translation>Exportera PDF-rapport</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Exportera CSV</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Historik</translation>
    </message>
    <message>
        <source>Comparer</source>
        <translation>Jämför</translation>
    </message>
    <message>
        <source>Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n&apos;a été trouvé.</source>
        <translation>Ingen tidigare registrering av transformator ”%1” i nätstation ”%2” hittades.</translation>
    </message>
    <message>
        <source>Boot loader (%1)</source>
        <translation>Startladdare (%1)</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>Ny</translation>
    </message>
    <message>
        <source>Veuillez remplir les champs avant d&apos;enregistrer : %1</source>
        <translation>Fyll i dessa fält innan du sparar: %1</translation>
    </message>
    <message>
        <source>Enregistré : %1</source>
        <translation>Sparad: %1</translation>
    </message>
    <message>
        <source>essai reçu de l&apos;appareil</source>
        <translation>test mottaget från instrumentet</translation>
    </message>
    <message>
        <source>enregistrement %1 de l&apos;appareil</source>
        <translation>instrumentets registrering %1</translation>
    </message>
    <message>
        <source>relecture de %1</source>
        <translation>uppspelning av %1</translation>
    </message>
    <message>
        <source>Aucun lecteur PDF n&apos;a pu ouvrir le manuel. Ouvrez-le avec un lecteur PDF :
%1</source>
        <translation>Ingen PDF-läsare kunde öppna handboken. Öppna den med en PDF-läsare:
%1</translation>
    </message>
    <message>
        <source>La langue choisie s&apos;applique jusqu&apos;à la fermeture du programme, mais n&apos;a pas pu être enregistrée dans %1 :
%2</source>
        <translation>Det valda språket gäller tills programmet stängs, men kunde inte sparas i %1:
%2</translation>
    </message>
    <message>
        <source>config.xml illisible : valeurs par défaut</source>
        <translation>config.xml oläslig: standardvärden</translation>
    </message>
    <message>
        <source>L&apos;enregistrement est sauvegardé dans %1, mais les listes de %2 n&apos;ont pas pu être complétées :
%3</source>
        <translation>Registreringen är sparad i %1, men listorna i %2 kunde inte utökas:
%3</translation>
    </message>
    <message>
        <source>Daxo Kelvorix2 MAJ (*.bin)</source>
        <translation>Daxo Kelvorix2-uppdatering (*.bin)</translation>
    </message>
    <message>
        <source>Fichiers debug (*.txt)</source>
        <translation>Felsökningsfiler (*.txt)</translation>
    </message>
    <message>
        <source>Deconnecte : accès refusé à %1</source>
        <translation>Frånkopplad: åtkomst till %1 nekad</translation>
    </message>
    <message>
        <source>Deconnecte : %1 occupé par un autre programme</source>
        <translation>Frånkopplad: %1 används av ett annat program</translation>
    </message>
    <message>
        <source>Le port %1 est présent, mais ce compte n&apos;a pas le droit de l&apos;ouvrir.

Ajoutez le compte au groupe « %2 » (commande : sudo adduser $USER %2, ou demandez-le à l&apos;administrateur du PC), puis fermez la session et reconnectez-vous : le nouveau groupe ne compte qu&apos;à partir de la connexion suivante.</source>
        <translation>Porten %1 finns, men det här kontot får inte öppna den.

Lägg till kontot i gruppen ”%2” (kommando: sudo adduser $USER %2, eller be datorns administratör om det), logga sedan ut och in igen: den nya gruppen gäller först från nästa inloggning.</translation>
    </message>
    <message>
        <source>Le port %1 est occupé par un autre programme, qui le garde ouvert.

Fermez ce programme (un terminal série, un autre logiciel de l&apos;appareil ou une autre session de ce logiciel), puis choisissez Configuration &gt; Se connecter.</source>
        <translation>Porten %1 hålls öppen av ett annat program.

Stäng det programmet (en seriell terminal, annan programvara för instrumentet eller en annan session av det här programmet) och välj sedan Inställningar &gt; Anslut.</translation>
    </message>
    <message>
        <source>Port série</source>
        <translation>Serieport</translation>
    </message>
    <message>
        <source>Comparaison sans le serveur : %1</source>
        <translation>Jämförelse utan servern: %1</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas pu être consulté : %1</source>
        <translation>Servern kunde inte tillfrågas: %1</translation>
    </message>
    <message>
        <source>Enregistrement du serveur ignoré : %1</source>
        <translation>Registrering från servern överhoppad: %1</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Söker på servern…</translation>
    </message>
    <message>
        <source>Suivi du transformateur…</source>
        <translation>Transformatorhistorik…</translation>
    </message>
    <message>
        <source>Suivi du transformateur</source>
        <translation>Transformatorhistorik</translation>
    </message>
    <message>
        <source>Aucun transformateur n&apos;est nommé : saisissez le poste et le numéro du transformateur, ou choisissez un enregistrement dans l&apos;historique.</source>
        <translation>Ingen transformator är angiven: skriv in stationen och transformatornumret, eller välj en registrering i historiken.</translation>
    </message>
    <message>
        <source>Plaque reprise de l&apos;essai du %1</source>
        <translation>Märkskylt hämtad från provet %1</translation>
    </message>
    <message>
        <source>Voir le rapport</source>
        <translation>Visa rapporten</translation>
    </message>
    <message>
        <source>Impossible de montrer le rapport de %1 :
%2</source>
        <translation>Kan inte visa rapporten för %1:
%2</translation>
    </message>
    <message>
        <source>Le rapport %1 n&apos;a pas pu être ouvert.</source>
        <translation>Rapporten %1 kunde inte öppnas.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Leta i:</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Mapp</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Dator</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Erreur</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Impossible de lancer l&apos;application car elle est deja lancee.</source>
        <translation>Programmet kan inte startas eftersom det redan körs.</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Annat</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Nej</translation>
    </message>
    <message>
        <source>Pile seche 9V :</source>
        <translation>9V torrbatteri:</translation>
    </message>
    <message>
        <source>Pile rechargeable :</source>
        <translation>Laddningsbart batteri:</translation>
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
        <translation>&amp;Nej</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Alternativ &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Alternativ &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Skriv &amp;ut</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Skriv ut till fil (PDF)</translation>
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
        <translation>&amp;Namn:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>&amp;Egenskaper</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Plats:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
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
        <translation>gräns %1 (u_k/10, %2)</translation>
    </message>
    <message>
        <source>limite %1 (%2)</source>
        <translation>gräns %1 (%2)</translation>
    </message>
    <message>
        <source>Tension HT inconnue : pas de rapport nominal</source>
        <translation>HS-spänning okänd: inget nominellt omsättningstal</translation>
    </message>
    <message>
        <source>Tension bt inconnue : pas de rapport nominal</source>
        <translation>LS-spänning okänd: inget nominellt omsättningstal</translation>
    </message>
    <message>
        <source>Couplage manquant ou illisible : pas de rapport nominal</source>
        <translation>Kopplingsgrupp saknas eller är oläslig: inget nominellt omsättningstal</translation>
    </message>
    <message>
        <source>Prise ou pas illisible : pas de rapport nominal</source>
        <translation>Kopplarläge eller steg oläsligt: inget nominellt omsättningstal</translation>
    </message>
    <message>
        <source>u_k illisible : pas de verdict</source>
        <translation>u_k oläsligt: ingen bedömning</translation>
    </message>
    <message>
        <source>Conforme</source>
        <translation>Godkänd</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Underkänd</translation>
    </message>
    <message>
        <source>Non évalué</source>
        <translation>Ej bedömd</translation>
    </message>
    <message>
        <source>Choisir le couplage pour juger</source>
        <translation>Välj kopplingsgrupp för att bedöma</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>Exporter rapport PDF</source>
        <translation>Exportera PDF-rapport</translation>
    </message>
    <message>
        <source>Le rapport porte l&apos;empreinte du fichier d&apos;enregistrement, et l&apos;enregistrement affiché n&apos;a pas encore de fichier.</source>
        <translation>Rapporten bär registreringsfilens fingeravtryck, och den visade registreringen har ingen fil ännu.</translation>
    </message>
    <message>
        <source>Le rapport porte l&apos;empreinte du fichier d&apos;enregistrement, et le fichier %1 ne contient plus exactement l&apos;enregistrement affiché.</source>
        <translation>Rapporten bär registreringsfilens fingeravtryck, och filen %1 innehåller inte längre exakt den visade registreringen.</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;enregistrement d&apos;abord ?</source>
        <translation>Spara registreringen först?</translation>
    </message>
    <message>
        <source>son contenu n&apos;est pas l&apos;enregistrement affiché</source>
        <translation>innehållet är inte den visade registreringen</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Impossible de relire le fichier d&apos;enregistrement %1 :
%2
Le rapport n&apos;a pas été créé.</source>
        <translation>Kan inte läsa om registreringsfilen %1:
%2
Rapporten skapades inte.</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>PDF-dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le rapport %1 :
%2</source>
        <translation>Kan inte skriva rapporten %1:
%2</translation>
    </message>
    <message>
        <source>Le rapport a été enregistré dans le fichier %1.</source>
        <translation>Rapporten har sparats i filen %1.</translation>
    </message>
</context>
<context>
    <name>ResultsPanel</name>
    <message>
        <source>Test réussi</source>
        <translation>Test godkänt</translation>
    </message>
    <message>
        <source>Test échoué</source>
        <translation>Test underkänt</translation>
    </message>
    <message>
        <source>Test non évalué : pas fait, ou annulé par l&apos;appareil</source>
        <translation>Test ej bedömt: inte utfört, eller avbrutet av instrumentet</translation>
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
        <translation>PostgreSQL-drivrutin (QPSQL) saknas</translation>
    </message>
    <message>
        <source>la base est en version %1, ce programme attend la version %2 : un compte administrateur doit s&apos;y connecter une fois</source>
        <translation>databasen har version %1, programmet behöver version %2: ett administratörskonto måste ansluta till den en gång</translation>
    </message>
    <message>
        <source>Serveur : réglages de config.xml inutilisables (%1)</source>
        <translation>Server: inställningarna i config.xml är oanvändbara (%1)</translation>
    </message>
    <message>
        <source>Serveur injoignable</source>
        <translation>Servern kan inte nås</translation>
    </message>
    <message>
        <source>Serveur : compte ou mot de passe refusé</source>
        <translation>Server: konto eller lösenord avvisat</translation>
    </message>
    <message>
        <source>Serveur : connexion chiffrée refusée (certificat)</source>
        <translation>Server: krypterad anslutning avvisad (certifikat)</translation>
    </message>
    <message>
        <source>Serveur : %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Serveur : droits insuffisants pour ce compte</source>
        <translation>Server: kontot saknar behörighet</translation>
    </message>
    <message>
        <source>Envoi au serveur : file d&apos;attente inutilisable (%1)</source>
        <translation>Sändning till servern: kön är oanvändbar (%1)</translation>
    </message>
    <message>
        <source>l&apos;enregistrement %1 du serveur ne correspond pas à sa clé</source>
        <translation>serverns registrering %1 stämmer inte med sin nyckel</translation>
    </message>
    <message>
        <source>l&apos;enregistrement %1 du serveur est illisible : %2</source>
        <translation>serverns registrering %1 är oläslig: %2</translation>
    </message>
    <message>
        <source>l&apos;enregistrement n&apos;est plus sur le serveur</source>
        <translation>registreringen finns inte längre på servern</translation>
    </message>
    <message>
        <source>impossible de créer le dossier %1</source>
        <translation>kan inte skapa mappen %1</translation>
    </message>
    <message>
        <source>Serveur : connexion chiffrée impossible</source>
        <translation>Server: krypterad anslutning omöjlig</translation>
    </message>
    <message>
        <source>Serveur plus récent que ce programme : mettre à jour le programme</source>
        <translation>Servern är nyare än det här programmet: uppdatera programmet</translation>
    </message>
</context>
<context>
    <name>ServerSettings</name>
    <message>
        <source>port « %1 » invalide</source>
        <translation>ogiltig port ”%1”</translation>
    </message>
    <message>
        <source>mode TLS « %1 » inconnu</source>
        <translation>okänt TLS-läge ”%1”</translation>
    </message>
    <message>
        <source>chemin du certificat « %1 » invalide</source>
        <translation>ogiltig certifikatsökväg ”%1”</translation>
    </message>
    <message>
        <source>certificat « %1 » ignoré en mode TLS « %2 », qui ne vérifie pas le serveur (verify-ca ou verify-full)</source>
        <translation>certifikatet ”%1” ignoreras i TLS-läget ”%2”, som inte kontrollerar servern (verify-ca eller verify-full)</translation>
    </message>
</context>
<context>
    <name>TestReport</name>
    <message>
        <source>Rapport de test du transformateur</source>
        <translation>Testrapport för transformatorn</translation>
    </message>
    <message>
        <source>KELVORANTE 2 — fichier d&apos;enregistrement %1</source>
        <translation>KELVORANTE 2 — registreringsfil %1</translation>
    </message>
    <message>
        <source>Verdict global</source>
        <translation>Samlad bedömning</translation>
    </message>
    <message>
        <source>Verdict global : %1</source>
        <translation>Samlad bedömning: %1</translation>
    </message>
    <message>
        <source>Rapport de transformation selon %1 : %2</source>
        <translation>Omsättningstal enligt %1: %2</translation>
    </message>
    <message>
        <source>Tests 1 à 19 de l&apos;appareil : %1 conforme(s), %2 non conforme(s), %3 non évalué(s)</source>
        <translation>Instrumentets test 1 till 19: %1 godkända, %2 underkända, %3 ej bedömda</translation>
    </message>
    <message>
        <source>Le test est non conforme dès qu&apos;un des tests 1 à 19 ou le rapport de transformation l&apos;est ; il est conforme quand tous le sont, non évalué sinon.</source>
        <translation>Testet är underkänt så snart ett av testen 1 till 19 eller omsättningstalet är det; det är godkänt när alla är det, annars ej bedömt.</translation>
    </message>
    <message>
        <source>Signatures</source>
        <translation>Signaturer</translation>
    </message>
    <message>
        <source>Testé par</source>
        <translation>Testad av</translation>
    </message>
    <message>
        <source>Approuvé par</source>
        <translation>Godkänd av</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Namn:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Signature :</source>
        <translation>Signatur:</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bedömning</translation>
    </message>
    <message>
        <source>Rapports de transformation</source>
        <translation>Omsättningstal</translation>
    </message>
    <message>
        <source>Rapport nominal (rapport des spires) : %1</source>
        <translation>Nominellt omsättningstal (varvtal): %1</translation>
    </message>
    <message>
        <source>Rapport nominal (rapport des tensions composées) : %1</source>
        <translation>Nominellt omsättningstal (huvudspänningarnas förhållande): %1</translation>
    </message>
    <message>
        <source>Tolérance sur chaque phase : %1</source>
        <translation>Tolerans för varje fas: %1</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fas</translation>
    </message>
    <message>
        <source>Rapport mesuré</source>
        <translation>Uppmätt omsättningstal</translation>
    </message>
    <message>
        <source>Rapport nominal</source>
        <translation>Nominellt omsättningstal</translation>
    </message>
    <message>
        <source>Écart ε</source>
        <translation>Avvikelse ε</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Gräns</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Medelvärde</translation>
    </message>
    <message>
        <source>Écart entre phases : %1 (limite %2) — %3</source>
        <translation>Avvikelse mellan faser: %1 (gräns %2) — %3</translation>
    </message>
    <message>
        <source>Écart entre phases : non calculé (il faut les trois rapports)</source>
        <translation>Avvikelse mellan faser: ej beräknad (alla tre omsättningstalen behövs)</translation>
    </message>
    <message>
        <source>Verdict du rapport de transformation (%1) : %2</source>
        <translation>Bedömning av omsättningstalet (%1): %2</translation>
    </message>
    <message>
        <source>Aucune courbe</source>
        <translation>Ingen kurva</translation>
    </message>
    <message>
        <source>Gamme et commentaire</source>
        <translation>Mätområde och kommentar</translation>
    </message>
    <message>
        <source>(aucun commentaire)</source>
        <translation>(ingen kommentar)</translation>
    </message>
    <message>
        <source>page %1 sur %2</source>
        <translation>sida %1 av %2</translation>
    </message>
    <message>
        <source>Empreinte SHA-256 du fichier d&apos;enregistrement %1 :</source>
        <translation>SHA-256-fingeravtryck för registreringsfilen %1:</translation>
    </message>
    <message>
        <source>le document PDF n&apos;a pas pu être commencé</source>
        <translation>PDF-dokumentet kunde inte påbörjas</translation>
    </message>
    <message>
        <source>le document PDF n&apos;a pas pu être terminé</source>
        <translation>PDF-dokumentet kunde inte slutföras</translation>
    </message>
    <message>
        <source>Approuvé par %1 le %2 (décision n° %3)</source>
        <translation>Godkänd av %1 den %2 (beslut nr %3)</translation>
    </message>
    <message>
        <source>À reprendre (%1, %2, décision n° %3)</source>
        <translation>Ska göras om (%1, %2, beslut nr %3)</translation>
    </message>
    <message>
        <source>Commentaire de l&apos;ingénieur : %1</source>
        <translation>Ingenjörens kommentar: %1</translation>
    </message>
</context>
<context>
    <name>Trend</name>
    <message>
        <source>⚠ dérive %1 depuis le %2</source>
        <translation>⚠ drift %1 sedan %2</translation>
    </message>
</context>
<context>
    <name>TrendDialog</name>
    <message>
        <source>Suivi du transformateur %1 du poste %2</source>
        <translation>Historik för transformator %1 i station %2</translation>
    </message>
    <message>
        <source>Double-cliquer sur un essai pour l&apos;ouvrir</source>
        <translation>Dubbelklicka på en mätning för att öppna den</translation>
    </message>
    <message>
        <source>ε (%)</source>
        <translation>ε (%)</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>Exportera PDF</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Exportera CSV</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Recherche sur le serveur…</source>
        <translation>Söker på servern…</translation>
    </message>
    <message>
        <source>Sans le serveur : %1</source>
        <translation>Utan servern: %1</translation>
    </message>
    <message>
        <source>%1 essai(s)</source>
        <translation>%1 mätning(ar)</translation>
    </message>
    <message>
        <source>Poste : %1    Transformateur : %2    Code GDO : %3</source>
        <translation>Station: %1    Transformator: %2    Nätbolagskod: %3</translation>
    </message>
    <message>
        <source>Aucun essai de ce transformateur n&apos;a été trouvé.</source>
        <translation>Ingen mätning av denna transformator hittades.</translation>
    </message>
    <message>
        <source>Plaque signalétique (essai du %1) : %2, %3, HT %4, BT %5, fusibles %6</source>
        <translation>Märkskylt (mätning %1): %2, %3, HS %4, LS %5, säkringar %6</translation>
    </message>
    <message>
        <source>Couplage %1, prise %2, pas %3 %, u_k %4 %</source>
        <translation>Kopplingsgrupp %1, kopplarläge %2, steg %3 %, u_k %4 %</translation>
    </message>
    <message>
        <source>Sur le serveur seulement</source>
        <translation>Endast på servern</translation>
    </message>
    <message>
        <source>Limite</source>
        <translation>Gräns</translation>
    </message>
    <message>
        <source>%1 (non évalué)</source>
        <translation>%1 (ej bedömd)</translation>
    </message>
    <message>
        <source>défaillant depuis le %1</source>
        <translation>felar sedan %1</translation>
    </message>
    <message>
        <source>Téléchargement de l&apos;essai depuis le serveur…</source>
        <translation>Hämtar mätningen från servern…</translation>
    </message>
    <message>
        <source>L&apos;essai n&apos;a pas pu être téléchargé : %1</source>
        <translation>Mätningen kunde inte hämtas: %1</translation>
    </message>
    <message>
        <source>Suivi_%1_%2</source>
        <translation>Historik_%1_%2</translation>
    </message>
    <message>
        <source>%1 du poste %2</source>
        <translation>%1 i station %2</translation>
    </message>
    <message>
        <source>Dérive</source>
        <translation>Drift</translation>
    </message>
    <message>
        <source>Empreintes SHA-256 des enregistrements</source>
        <translation>SHA-256-fingeravtryck för registreringarna</translation>
    </message>
    <message>
        <source>Suivi du transformateur</source>
        <translation>Transformatorhistorik</translation>
    </message>
    <message>
        <source>Suivi du transformateur %1</source>
        <translation>Transformatorhistorik %1</translation>
    </message>
    <message>
        <source>Conforme</source>
        <translation>Godkänd</translation>
    </message>
    <message>
        <source>Non conforme</source>
        <translation>Underkänd</translation>
    </message>
    <message>
        <source>Non évalué</source>
        <translation>Ej bedömd</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>Dator</translation>
    </message>
    <message>
        <source>Releveur</source>
        <translation>Mätare</translation>
    </message>
    <message>
        <source>Rapport 1</source>
        <translation>Omsättning 1</translation>
    </message>
    <message>
        <source>Rapport 2</source>
        <translation>Omsättning 2</translation>
    </message>
    <message>
        <source>Rapport 3</source>
        <translation>Omsättning 3</translation>
    </message>
    <message>
        <source>Écart entre phases</source>
        <translation>Avvikelse mellan faser</translation>
    </message>
    <message>
        <source>Verdict rapports</source>
        <translation>Bedömning av omsättning</translation>
    </message>
    <message>
        <source>Contrôles</source>
        <translation>Kontroller</translation>
    </message>
    <message>
        <source>Ce portable</source>
        <translation>Den här datorn</translation>
    </message>
    <message>
        <source>Décider…</source>
        <translation>Besluta…</translation>
    </message>
    <message>
        <source>Décision de l&apos;ingénieur</source>
        <translation>Ingenjörens beslut</translation>
    </message>
    <message>
        <source>Le serveur n&apos;a pas enregistré la décision :
%1</source>
        <translation>Servern registrerade inte beslutet:
%1</translation>
    </message>
    <message>
        <source>Approbation</source>
        <translation>Godkännande</translation>
    </message>
</context>
<context>
    <name>UploadService</name>
    <message>
        <source>Enregistrement non mis en attente d&apos;envoi : %1</source>
        <translation>Registreringen lades inte i sändningskön: %1</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) en attente d&apos;envoi</source>
        <translation>%1 registrering(ar) väntar på att skickas</translation>
    </message>
    <message>
        <source>file d&apos;envoi endommagée, mise de côté (%1)</source>
        <translation>sändningskön är skadad, lagd åt sidan (%1)</translation>
    </message>
    <message>
        <source>file d&apos;envoi endommagée (%1), impossible de la renommer</source>
        <translation>sändningskön är skadad (%1), kan inte byta namn på den</translation>
    </message>
    <message>
        <source>file d&apos;envoi de l&apos;ancien index non reprise (%1)</source>
        <translation>det gamla indexets sändningskö togs inte över (%1)</translation>
    </message>
    <message>
        <source>Serveur : liaison non vérifiée</source>
        <translation>Server: förbindelsen är inte verifierad</translation>
    </message>
    <message>
        <source>Enregistrement trop gros pour le serveur (%1 Mo, 8 Mo au plus) : il n&apos;est pas envoyé</source>
        <translation>Registreringen är för stor för servern (%1 MB, högst 8 MB): den skickas inte</translation>
    </message>
    <message>
        <source>%1 enregistrement(s) refusé(s) par le serveur, non renvoyé(s) (%2)</source>
        <translation>%1 registrering(ar) avvisade av servern, skickas inte igen (%2)</translation>
    </message>
</context>
<context>
    <name>Uploader</name>
    <message>
        <source>un enregistrement en attente est illisible</source>
        <translation>en väntande registrering är oläslig</translation>
    </message>
    <message>
        <source>le contenu en attente ne correspond plus à sa clé</source>
        <translation>det väntande innehållet stämmer inte längre med sin nyckel</translation>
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
        <translation>Version: 1.0</translation>
    </message>
    <message>
        <source>Version Binaire : <byte value="xd"/>
</source>
        <translation>Version av fast programvara: </translation>
    </message>
    <message>
        <source>Version 200: version de base du DEREZUDEDIR2 <byte value="xd"/>
</source>
        <translation>Version 200: grundversion av DEREZUDEDIR2 </translation>
    </message>
    <message>
        <source>Version 300: gestion des 10 enregistrements et multilangue. <byte value="xd"/>
</source>
        <translation>Version 300: 10 lagrade registreringar och flera språk. </translation>
    </message>
    <message>
        <source>Version 301: commande pour passer la coupure de l&apos;alim du KVX2 de 2 a 10 minutes. <byte value="xd"/>
</source>
        <translation>Version 301: kommando för att ställa in avstängningstiden för KVX2 från 2 till 10 minuter. </translation>
    </message>
    <message>
        <source>Version 302: commande pour passer choix de la gamme au demarrage. <byte value="xd"/>
</source>
        <translation>Version 302: kommando för att välja mätområde vid start. </translation>
    </message>
    <message>
        <source>Version 303 rend le bon resultat meme si pas d&apos;enregistrement suite a Test_clear <byte value="xd"/>
</source>
        <translation>Version 303 ger rätt resultat även utan registrering efter Test_clear </translation>
    </message>
    <message>
        <source>Version 304 mode UK sauvegarde de la gamme en cours <byte value="xd"/>
</source>
        <translation>Version 304 UK-läge sparar aktuellt mätområde </translation>
    </message>
    <message>
        <source>Version 305 rajout d&apos;une 4eme gamme 1-5KV <byte value="xd"/>
</source>
        <translation>Version 305 lägger till ett 4:e område 1-5KV </translation>
    </message>
    <message>
        <source>Version 306 numerotation des courbes sauvees <byte value="xd"/>
</source>
        <translation>Version 306 numrering av sparade kurvor </translation>
    </message>
    <message>
        <source>Version 400-403 calcul et mise en forme du ratio <byte value="xd"/>
</source>
        <translation>Version 400-403 beräkning och formatering av förhållandet </translation>
    </message>
    <message>
        <source>Version PC : <byte value="xd"/>
</source>
        <translation>PC-version: </translation>
    </message>
    <message>
        <source>Version 300: version de base du DEREZUDEDIR2 <byte value="xd"/>
</source>
        <translation>Version 300: grundversion av DEREZUDEDIR2 </translation>
    </message>
    <message>
        <source>Version 301: version francaise <byte value="xd"/>
</source>
        <translation>Version 301: fransk version </translation>
    </message>
    <message>
        <source>Version 302: version internationale <byte value="xd"/>
</source>
        <translation>Version 302: internationell version </translation>
    </message>
    <message>
        <source>Version 303: maj version internationale<byte value="xd"/>
</source>
        <translation>Version 303: uppdaterad internationell version</translation>
    </message>
    <message>
        <source>Version 401: affiche le ratio<byte value="xd"/>
</source>
        <translation>Version 401: visar förhållandet</translation>
    </message>
    <message>
        <source>Version 500: ameliorations de l&apos;interface graphique<byte value="xd"/>
</source>
        <translation>Version 500: förbättringar av användargränssnittet</translation>
    </message>
    <message>
        <source>Version 501: patch pour circuit ouvert<byte value="xd"/>
</source>
        <translation>Version 501: korrigering för öppen krets</translation>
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
        <translation>Uppdatera korrigeringen:</translation>
    </message>
    <message>
        <source>Cour-circuit</source>
        <translation>Kortslutning</translation>
    </message>
    <message>
        <source>Patch court-circuit</source>
        <translation>Kortslutningskorrigering</translation>
    </message>
</context>
<context>
    <name>recup_cutoff</name>
    <message>
        <source>Selectionner le temps avant extinction du KVX2</source>
        <translation>Välj tiden innan KVX2 stängs av</translation>
    </message>
    <message>
        <source>Temps de coupure en secondes</source>
        <translation>Avstängningstid i sekunder</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 minuter</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minuter</translation>
    </message>
    <message>
        <source> 4 minutes</source>
        <translation> 4 minuter</translation>
    </message>
    <message>
        <source> 8  minutes</source>
        <translation> 8  minuter</translation>
    </message>
    <message>
        <source>Temps de coupure</source>
        <translation>Avstängningstid</translation>
    </message>
</context>
<context>
    <name>recup_enreg</name>
    <message>
        <source>Recuperation des donnees</source>
        <translation>Hämtning av data</translation>
    </message>
    <message>
        <source>Selectionner l&apos;enregistrement a telecharger</source>
        <translation>Välj registreringen som ska hämtas</translation>
    </message>
    <message>
        <source>Dernier
enregistrement</source>
        <translation>Senaste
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
        <translation>RADERA REGISTRERINGARNA I KELVORANTE2</translation>
    </message>
</context>
<context>
    <name>recup_gamme</name>
    <message>
        <source>Selectionner le choix de la gamme au demarrage du KVX2</source>
        <translation>Välj mätområdet vid start av KVX2</translation>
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
        <translation>  Senast använda område</translation>
    </message>
    <message>
        <source>Choix de la gamme au demarrage</source>
        <translation>Mätområde vid start</translation>
    </message>
</context>
<context>
    <name>recup_info</name>
    <message>
        <source>Debug</source>
        <translation>Felsökning</translation>
    </message>
</context>
<context>
    <name>recup_pile</name>
    <message>
        <source>Choix du type de pile de l&apos;appareil</source>
        <translation>Instrumentets batterityp</translation>
    </message>
    <message>
        <source>Choix du type de batterie</source>
        <translation>Batterityp</translation>
    </message>
</context>
<context>
    <name>xmlconfig</name>
    <message>
        <source>fichier de configuration illisible, laissé tel quel</source>
        <translation>oläsbar konfigurationsfil, lämnad som den är</translation>
    </message>
    <message>
        <source>configuration ouverte en lecture seule</source>
        <translation>konfigurationen är öppnad skrivskyddad</translation>
    </message>
</context>
<context>
    <name>xmlreader</name>
    <message>
        <source>fichier introuvable</source>
        <translation>filen hittades inte</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier</source>
        <translation>detta är inte en fil</translation>
    </message>
    <message>
        <source>fichier trop volumineux (plus de %1 Mio)</source>
        <translation>filen är för stor (mer än %1 MiB)</translation>
    </message>
    <message>
        <source>lecture impossible (%1)</source>
        <translation>kan inte läsa (%1)</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 attributs sur un élément</source>
        <translation>dokumentet avvisat: fler än %1 attribut på ett element</translation>
    </message>
    <message>
        <source>document refusé : il déclare une DTD interne ou des entités</source>
        <translation>dokumentet avvisat: det deklarerar en intern DTD eller entiteter</translation>
    </message>
    <message>
        <source>document refusé : il fait référence à l&apos;entité « %1 »</source>
        <translation>dokumentet avvisat: det hänvisar till entiteten ”%1”</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 niveaux d&apos;éléments</source>
        <translation>dokumentet avvisat: fler än %1 elementnivåer</translation>
    </message>
    <message>
        <source>document refusé : plus de %1 nœuds</source>
        <translation>dokumentet avvisat: fler än %1 noder</translation>
    </message>
    <message>
        <source>document XML mal formé (ligne %1, colonne %2 : %3)</source>
        <translation>felaktigt XML-dokument (rad %1, kolumn %2: %3)</translation>
    </message>
    <message>
        <source>document XML mal formé (%1)</source>
        <translation>felaktigt XML-dokument (%1)</translation>
    </message>
</context>
<context>
    <name>xmlrecord</name>
    <message>
        <source>ce n&apos;est pas un enregistrement KELVORANTE 2 (pas d&apos;élément %1)</source>
        <translation>inte en KELVORANTE 2-registrering (elementet %1 saknas)</translation>
    </message>
    <message>
        <source>enregistrement trop volumineux (plus de %1 Mio)</source>
        <translation>registreringen är för stor (mer än %1 MiB)</translation>
    </message>
    <message>
        <source>le champ %1 a %2 caractères, plus que les %3 qu&apos;un enregistrement peut contenir</source>
        <translation>fältet %1 har %2 tecken, fler än de %3 en registrering kan innehålla</translation>
    </message>
    <message>
        <source>élément curve (ligne %1) : num=« %2 » n&apos;est pas un numéro de courbe (0 à %3)</source>
        <translation>curve-element (rad %1): num=”%2” är inte ett kurvnummer (0 till %3)</translation>
    </message>
    <message>
        <source>courbe %1 : plus de %2 points</source>
        <translation>kurva %1: mer än %2 punkter</translation>
    </message>
    <message>
        <source>élément point (ligne %1, courbe %2) : %3=« %4 » n&apos;est pas un nombre entier de -%5 à %5</source>
        <translation>point-element (rad %1, kurva %2): %3=”%4” är inte ett heltal från -%5 till %5</translation>
    </message>
    <message>
        <source>la courbe %1 a %2 points, plus que les %3 qu&apos;un enregistrement peut contenir</source>
        <translation>kurva %1 har %2 punkter, fler än de %3 en registrering kan innehålla</translation>
    </message>
    <message>
        <source>le point %1 de la courbe %2 (%3 ; %4) n&apos;est pas fait de nombres entiers de -%5 à %5</source>
        <translation>punkt %1 på kurva %2 (%3; %4) består inte av heltal från -%5 till %5</translation>
    </message>
</context>
<context>
    <name>xmlwriter</name>
    <message>
        <source>création impossible (%1)</source>
        <translation>kan inte skapa (%1)</translation>
    </message>
    <message>
        <source>droits d&apos;accès impossibles à fixer (%1)</source>
        <translation>kan inte ställa in åtkomsträttigheterna (%1)</translation>
    </message>
    <message>
        <source>écriture impossible (%1)</source>
        <translation>kan inte skriva (%1)</translation>
    </message>
    <message>
        <source>le fichier n&apos;a pas pu être remplacé (%1)</source>
        <translation>filen kunde inte ersättas (%1)</translation>
    </message>
    <message>
        <source>écriture interrompue après %1 octets sur %2 (disque plein ?)</source>
        <translation>skrivningen avbröts efter %1 av %2 byte (full disk?)</translation>
    </message>
</context>
</TS>
