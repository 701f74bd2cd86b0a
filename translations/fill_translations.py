#!/usr/bin/env python3
"""Fills the unfinished entries of the .ts files from the table below.

Run after the translations_update target has brought new texts in:
    python3 translations/fill_translations.py
and run translations_update once more, which writes the files back in
lupdate's own layout. Entries already translated are left as they are. Texts missing from the table
are listed and the script exits with status 1.
"""
import os
import sys
import xml.etree.ElementTree as ET

# French source: (English, Norwegian Bokmål, Swedish)
T = {
    # Menus and actions
    "Fichier": ("File", "Fil", "Arkiv"),
    "Configuration": ("Settings", "Innstillinger", "Inställningar"),
    "Langue": ("Language", "Språk", "Språk"),
    "Aide": ("Help", "Hjelp", "Hjälp"),
    "Ouvrir": ("Open", "Åpne", "Öppna"),
    "Enregistrer": ("Save", "Lagre", "Spara"),
    "Quitter": ("Quit", "Avslutt", "Avsluta"),
    "Telecharger": ("Download", "Last ned", "Hämta"),
    "Imprimer": ("Print", "Skriv ut", "Skriv ut"),
    "Temps de Coupure du KVX2": ("KVX2 power-off delay", "Avstengingstid for KVX2", "Avstängningstid för KVX2"),
    "Choix de la gamme au demarrage": ("Start-up range", "Måleområde ved oppstart", "Mätområde vid start"),
    "Se connecter": ("Connect", "Koble til", "Anslut"),
    "Documentation": ("Documentation", "Dokumentasjon", "Dokumentation"),
    "A propos de DAXO-SA": ("About DAXO-SA", "Om DAXO-SA", "Om DAXO-SA"),
    "Debug": ("Debug", "Feilsøking", "Felsökning"),
    "Choix du type de batterie": ("Battery type", "Batteritype", "Batterityp"),
    "ouvrir fichier debug": ("Open debug file", "Åpne feilsøkingsfil", "Öppna felsökningsfil"),
    "Patch court-circuit": ("Short-circuit patch", "Kortslutningsoppdatering", "Kortslutningskorrigering"),
    "Mise a jour firmware": ("Firmware update", "Fastvareoppdatering", "Uppdatering av fast programvara"),
    # Status and boxes
    "Connecte (%1)": ("Connected (%1)", "Tilkoblet (%1)", "Ansluten (%1)"),
    "Deconnecte": ("Disconnected", "Frakoblet", "Frånkopplad"),
    "Erreur": ("Error", "Feil", "Fel"),
    "Attention": ("Warning", "Advarsel", "Varning"),
    "Information": ("Information", "Informasjon", "Information"),
    "Enregistrement": ("Saved", "Lagret", "Sparat"),
    "Autre": ("Other", "Annet", "Annat"),
    "Oui": ("Yes", "Ja", "Ja"),
    "Non": ("No", "Nei", "Nej"),
    "Pile seche 9V :": ("9V dry battery:", "9V tørrbatteri:", "9V torrbatteri:"),
    "Pile rechargeable :": ("Rechargeable battery:", "Oppladbart batteri:", "Laddningsbart batteri:"),
    "Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?": (
        "The data have not been saved. Do you want to save them?",
        "Dataene er ikke lagret. Vil du lagre dem?",
        "Data har inte sparats. Vill du spara dem?"),
    "Veuillez remplir les champs avant d'enregistrer.": (
        "Please fill in the fields before saving.",
        "Fyll ut feltene før du lagrer.",
        "Fyll i fälten innan du sparar."),
    "Enregistrer %1": ("Save %1", "Lagre %1", "Spara %1"),
    "Daxo Kelvorix2 (*.kv2)": ("Daxo Kelvorix2 (*.kv2)", "Daxo Kelvorix2 (*.kv2)", "Daxo Kelvorix2 (*.kv2)"),
    "Impossible d'enregistrer le fichier %1 :\n%2": (
        "Cannot save the file %1:\n%2", "Kan ikke lagre filen %1:\n%2", "Kan inte spara filen %1:\n%2"),
    "Impossible d'ouvrir le fichier %1 :\n%2": (
        "Cannot open the file %1:\n%2", "Kan ikke åpne filen %1:\n%2", "Kan inte öppna filen %1:\n%2"),
    "Impossible de lire le fichier %1 :\n%2": (
        "Cannot read the file %1:\n%2", "Kan ikke lese filen %1:\n%2", "Kan inte läsa filen %1:\n%2"),
    "Fonction non disponible dans cette version.": (
        "This function is not available in this version.",
        "Funksjonen er ikke tilgjengelig i denne versjonen.",
        "Funktionen finns inte i den här versionen."),
    "Impossible d'imprimer sur %1.": ("Cannot print to %1.", "Kan ikke skrive ut til %1.", "Kan inte skriva ut till %1."),
    "Impossible de lancer l'application car elle est deja lancee.": (
        "The application cannot start because it is already running.",
        "Programmet kan ikke startes fordi det allerede kjører.",
        "Programmet kan inte startas eftersom det redan körs."),
    "Lecture du fichier debug...": ("Reading the debug file...", "Leser feilsøkingsfilen...", "Läser felsökningsfilen..."),
    "Annuler": ("Cancel", "Avbryt", "Avbryt"),
    "Aide introuvable.": ("Help not found.", "Finner ikke hjelpen.", "Hjälpen hittades inte."),
    "Ouvrir un fichier": ("Open a file", "Åpne en fil", "Öppna en fil"),
    # Information form
    "Releve d'information": ("Survey information", "Opplysninger", "Uppgifter"),
    "Nom du releveur :": ("Surveyor:", "Kontrollør:", "Kontrollant:"),
    "Nom du poste :": ("Substation:", "Nettstasjon:", "Nätstation:"),
    "N du transformateur :": ("Transformer no.:", "Transformator nr.:", "Transformator nr:"),
    "Date :": ("Date:", "Dato:", "Datum:"),
    "Code GDO :": ("Grid operator code:", "Nettselskapskode:", "Nätbolagskod:"),
    "Fabricant :": ("Manufacturer:", "Produsent:", "Tillverkare:"),
    "Puissance :": ("Rated power:", "Ytelse:", "Effekt:"),
    "Tension HT :": ("HV voltage:", "HS-spenning:", "HS-spänning:"),
    "Tension bt :": ("LV voltage:", "LS-spenning:", "LS-spänning:"),
    "Presence fusibles :": ("Fuses fitted:", "Sikringer montert:", "Säkringar monterade:"),
    # Results
    "Resultats des tests": ("Test results", "Testresultater", "Testresultat"),
    "Courbes HT": ("HV curves", "HS-kurver", "HS-kurvor"),
    "Gamme Mesure :": ("Measuring range:", "Måleområde:", "Mätområde:"),
    "RATIO:": ("RATIO:", "FORHOLD:", "FÖRHÅLLANDE:"),
    "HT.A / BT.A :": ("HT.A / BT.A:", "HT.A / BT.A:", "HT.A / BT.A:"),
    "HT.B / BT.B :": ("HT.B / BT.B:", "HT.B / BT.B:", "HT.B / BT.B:"),
    "HT.C / BT.C :": ("HT.C / BT.C:", "HT.C / BT.C:", "HT.C / BT.C:"),
    "Commentaire": ("Comment", "Kommentar", "Kommentar"),
    "HT.A": ("HT.A", "HT.A", "HT.A"),
    "HT.B": ("HT.B", "HT.B", "HT.B"),
    "HT.C": ("HT.C", "HT.C", "HT.C"),
    "bt.a": ("bt.a", "bt.a", "bt.a"),
    "bt.b": ("bt.b", "bt.b", "bt.b"),
    "bt.c": ("bt.c", "bt.c", "bt.c"),
    # Maintenance
    "Effacement des enregistrements": ("Erasing the records", "Sletting av registreringene", "Radering av registreringarna"),
    "Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?": (
        "Are you sure you want to erase all records of the KELVORANTE2?",
        "Er du sikker på at du vil slette alle registreringene i KELVORANTE2?",
        "Är du säker på att du vill radera alla registreringar i KELVORANTE2?"),
    "Temps de coupure": ("Power-off delay", "Avstengingstid", "Avstängningstid"),
    "Temps de coupure %1 s": ("Power-off delay %1 s", "Avstengingstid %1 s", "Avstängningstid %1 s"),
    "Choix de la gamme au demarrage : %1": ("Start-up range: %1", "Måleområde ved oppstart: %1", "Mätområde vid start: %1"),
    "Aucun type de pile dans la configuration : rien n'a ete envoye.": (
        "No battery type in the configuration: nothing was sent.",
        "Ingen batteritype i konfigurasjonen: ingenting ble sendt.",
        "Ingen batterityp i konfigurationen: ingenting skickades."),
    'Seuil de pile illisible dans "%1" : rien n\'a ete envoye.': (
        'Unreadable battery threshold in "%1": nothing was sent.',
        'Uleselig batterigrense i "%1": ingenting ble sendt.',
        'Oläsbar batterigräns i "%1": ingenting skickades.'),
    "seuil de pile : %1": ("Battery threshold: %1", "Batterigrense: %1", "Batterigräns: %1"),
    "Court-circuit": ("Short-circuit", "Kortslutning", "Kortslutning"),
    "L'appareil ne reponds pas. Verifier la liaison.": (
        "The instrument does not answer. Check the link.",
        "Instrumentet svarer ikke. Kontroller forbindelsen.",
        "Instrumentet svarar inte. Kontrollera anslutningen."),
    "interrogation impossible": ("Query failed", "Spørring mislyktes", "Förfrågan misslyckades"),
    "Patch": ("Patch", "Oppdatering", "Korrigering"),
    "Mettre a jour le patch :": ("Update the patch:", "Oppdater korrigeringen:", "Uppdatera korrigeringen:"),
    "Cour-circuit": ("Short circuit", "Kortslutning", "Kortslutning"),
    "Dialog": ("Dialog", "Dialog", "Dialog"),
    "Selectionner le temps avant extinction du KVX2": (
        "Select the time before the KVX2 switches off",
        "Velg tiden før KVX2 slår seg av",
        "Välj tiden innan KVX2 stängs av"),
    "Temps de coupure en secondes": ("Power-off delay in seconds", "Avstengingstid i sekunder", "Avstängningstid i sekunder"),
    "2 minutes": ("2 minutes", "2 minutter", "2 minuter"),
    "3 minutes": ("3 minutes", "3 minutter", "3 minuter"),
    " 4 minutes": (" 4 minutes", " 4 minutter", " 4 minuter"),
    " 8  minutes": (" 8  minutes", " 8  minutter", " 8  minuter"),
    "Envoyer": ("Send", "Send", "Skicka"),
    "Recuperation des donnees": ("Record download", "Henting av data", "Hämtning av data"),
    "Selectionner l'enregistrement a telecharger": (
        "Select the record to download", "Velg registreringen som skal lastes ned", "Välj registreringen som ska hämtas"),
    "Dernier\nenregistrement": ("Latest\nrecord", "Siste\nregistrering", "Senaste\nregistrering"),
    "EFFACEMENT DES ENREGISTREMENTS DANS KELVORANTE2": (
        "ERASE ALL RECORDS IN KELVORANTE2", "SLETT REGISTRERINGENE I KELVORANTE2", "RADERA REGISTRERINGARNA I KELVORANTE2"),
    "Selectionner le choix de la gamme au demarrage du KVX2": (
        "Select the KVX2 start-up range", "Velg måleområdet ved oppstart av KVX2", "Välj mätområdet vid start av KVX2"),
    " Gamme-5-9 kV": (" Range 5-9 kV", " Område 5-9 kV", " Område 5-9 kV"),
    "Gamme 10-19 kV": ("Range 10-19 kV", "Område 10-19 kV", "Område 10-19 kV"),
    "Gamme 20-33 kV": ("Range 20-33 kV", "Område 20-33 kV", "Område 20-33 kV"),
    "  Derniere Gamme utilisee": ("  Last range used", "  Sist brukte område", "  Senast använda område"),
    "Choix du type de pile de l'appareil": (
        "Battery type of the instrument", "Instrumentets batteritype", "Instrumentets batterityp"),
    # About
    "Produit Daxo": ("Daxo product", "Daxo-produkt", "Daxo-produkt"),
    "Version: 1.0": ("Version: 1.0", "Versjon: 1.0", "Version: 1.0"),
    "Version Binaire : ": ("Firmware version: ", "Fastvareversjon: ", "Version av fast programvara: "),
    "Version PC : ": ("PC version: ", "PC-versjon: ", "PC-version: "),
    "Version %1": ("Version %1", "Versjon %1", "Version %1"),
    "Kelvorante Instruments<br>12 rue des Transformateurs<br>38000 Grenoble, France": (
        "Kelvorante Instruments<br>12 rue des Transformateurs<br>38000 Grenoble, France",) * 3,
    "Version 200: version de base du DEREZUDEDIR2 ": (
        "Version 200: base version of the DEREZUDEDIR2 ", "Versjon 200: grunnversjon av DEREZUDEDIR2 ",
        "Version 200: grundversion av DEREZUDEDIR2 "),
    "Version 300: gestion des 10 enregistrements et multilangue. ": (
        "Version 300: 10 stored records and several languages. ",
        "Versjon 300: 10 lagrede registreringer og flere språk. ",
        "Version 300: 10 lagrade registreringar och flera språk. "),
    "Version 301: commande pour passer la coupure de l'alim du KVX2 de 2 a 10 minutes. ": (
        "Version 301: command to set the KVX2 power-off delay from 2 to 10 minutes. ",
        "Versjon 301: kommando for å sette avstengingstiden for KVX2 fra 2 til 10 minutter. ",
        "Version 301: kommando för att ställa in avstängningstiden för KVX2 från 2 till 10 minuter. "),
    "Version 302: commande pour passer choix de la gamme au demarrage. ": (
        "Version 302: command to choose the start-up range. ",
        "Versjon 302: kommando for å velge måleområde ved oppstart. ",
        "Version 302: kommando för att välja mätområde vid start. "),
    "Version 303 rend le bon resultat meme si pas d'enregistrement suite a Test_clear ": (
        "Version 303 gives the right result even with no record after Test_clear ",
        "Versjon 303 gir riktig resultat selv uten registrering etter Test_clear ",
        "Version 303 ger rätt resultat även utan registrering efter Test_clear "),
    "Version 304 mode UK sauvegarde de la gamme en cours ": (
        "Version 304 UK mode saves the current range ",
        "Versjon 304 UK-modus lagrer gjeldende måleområde ",
        "Version 304 UK-läge sparar aktuellt mätområde "),
    "Version 305 rajout d'une 4eme gamme 1-5KV ": (
        "Version 305 adds a 4th range 1-5KV ", "Versjon 305 legger til et 4. område 1-5KV ",
        "Version 305 lägger till ett 4:e område 1-5KV "),
    "Version 306 numerotation des courbes sauvees ": (
        "Version 306 numbering of the saved curves ", "Versjon 306 nummerering av lagrede kurver ",
        "Version 306 numrering av sparade kurvor "),
    "Version 400-403 calcul et mise en forme du ratio ": (
        "Version 400-403 ratio computed and formatted ", "Versjon 400-403 beregning og formatering av forholdet ",
        "Version 400-403 beräkning och formatering av förhållandet "),
    "Version 300: version de base du DEREZUDEDIR2 ": (
        "Version 300: base version of the DEREZUDEDIR2 ", "Versjon 300: grunnversjon av DEREZUDEDIR2 ",
        "Version 300: grundversion av DEREZUDEDIR2 "),
    "Version 301: version francaise ": ("Version 301: French version ", "Versjon 301: fransk versjon ",
                                       "Version 301: fransk version "),
    "Version 302: version internationale ": ("Version 302: international version ", "Versjon 302: internasjonal versjon ",
                                            "Version 302: internationell version "),
    "Version 303: maj version internationale": ("Version 303: international version updated",
                                               "Versjon 303: oppdatert internasjonal versjon",
                                               "Version 303: uppdaterad internationell version"),
    "Version 401: affiche le ratio": ("Version 401: shows the ratio", "Versjon 401: viser forholdet",
                                      "Version 401: visar förhållandet"),
    "Version 500: ameliorations de l'interface graphique": (
        "Version 500: improvements to the user interface", "Versjon 500: forbedringer av brukergrensesnittet",
        "Version 500: förbättringar av användargränssnittet"),
    "Version 501: patch pour circuit ouvert": ("Version 501: open circuit patch", "Versjon 501: korrigering for åpen krets",
                                              "Version 501: korrigering för öppen krets"),
    # Firmware update
    # Firmware update dialog: the boot loader's commands (RESET, Fill, Ram,
    # Write, Read) keep their names.
    "D'abord choisir le fichier puis mettre à jour la version": (
        "First choose the file, then update the version",
        "Velg først filen, og oppdater deretter versjonen",
        "Välj först filen och uppdatera sedan versionen"),
    "lance mise à jour": ("Start update", "Start oppdatering", "Starta uppdatering"),
    "Controle manuel": ("Manual control", "Manuell styring", "Manuell styrning"),
    "RESET": ("RESET", "RESET", "RESET"),
    "Lancement": ("Launch", "Start", "Starta"),
    "RETOUR  MODE BOOT": ("BACK TO BOOT MODE", "TILBAKE TIL BOOTMODUS", "TILLBAKA TILL BOOTLÄGE"),
    "invert RTS/DTR": ("invert RTS/DTR", "inverter RTS/DTR", "invertera RTS/DTR"),
    "Envoi": ("Send", "Send", "Skicka"),
    "JDB clear": ("Clear log", "Tøm logg", "Töm logg"),
    "Max Page": ("Max page", "Maks side", "Max sida"),
    "Page": ("Page", "Side", "Sida"),
    "Fill": ("Fill", "Fill", "Fill"),
    "Ram": ("Ram", "Ram", "Ram"),
    "Write": ("Write", "Write", "Write"),
    "Read": ("Read", "Read", "Read"),
    "ATmega File - Attention": ("ATmega File - Warning", "ATmega-fil - Advarsel", "ATmega-fil - Varning"),
    "Impossible de lire %1:\n%2.\nLe fichier n'existe pas ou est deja utilisé par un programme": (
        "Cannot read %1:\n%2.\nThe file does not exist or is already in use by a program",
        "Kan ikke lese %1:\n%2.\nFilen finnes ikke eller er allerede i bruk av et program",
        "Kan inte läsa %1:\n%2.\nFilen finns inte eller används redan av ett program"),
    "Le fichier %1 est vide : il n'y a rien a envoyer a l'appareil.\nLa mise a jour n'est pas lancee.": (
        "The file %1 is empty: there is nothing to send to the instrument.\nThe update is not started.",
        "Filen %1 er tom: det er ingenting å sende til instrumentet.\nOppdateringen startes ikke.",
        "Filen %1 är tom: det finns inget att skicka till instrumentet.\nUppdateringen startas inte."),
    "Le fichier %1 est trop grand (%2 octets) : l'appareil en accepte au plus %3.\nLa mise a jour n'est pas lancee.": (
        "The file %1 is too large (%2 bytes): the instrument accepts at most %3.\nThe update is not started.",
        "Filen %1 er for stor (%2 byte): instrumentet tar imot høyst %3.\nOppdateringen startes ikke.",
        "Filen %1 är för stor (%2 byte): instrumentet tar emot högst %3.\nUppdateringen startas inte."),
    "Mise a jour terminee : %1 pages ecrites, le nouveau firmware a demarre.": (
        "Update complete: %1 pages written, the new firmware has started.",
        "Oppdateringen er ferdig: %1 sider skrevet, den nye fastvaren har startet.",
        "Uppdateringen är klar: %1 sidor skrivna, den nya fasta programvaran har startat."),
    "L'appareil n'est pas connecte : la mise a jour n'est pas lancee.\nVerifier la liaison.": (
        "The instrument is not connected: the update is not started.\nCheck the link.",
        "Instrumentet er ikke tilkoblet: oppdateringen startes ikke.\nKontroller forbindelsen.",
        "Instrumentet är inte anslutet: uppdateringen startas inte.\nKontrollera anslutningen."),
    "L'appareil n'est pas passe en mode mise a jour (pas de reponse a RESET 00).\nAucune page n'a ete ecrite : verifier la liaison puis relancer la mise a jour.": (
        "The instrument did not enter update mode (no answer to RESET 00).\nNo page was written: check the link, then run the update again.",
        "Instrumentet gikk ikke i oppdateringsmodus (ikke svar på RESET 00).\nIngen side ble skrevet: kontroller forbindelsen og start oppdateringen på nytt.",
        "Instrumentet gick inte in i uppdateringsläge (inget svar på RESET 00).\nIngen sida skrevs: kontrollera anslutningen och starta uppdateringen igen."),
    "La mise a jour a echoue a la page %1 (pages 0 a %2) : le boot loader ne repond plus.\nL'appareil reste dans son boot loader : relancer la mise a jour.": (
        "The update failed at page %1 (pages 0 to %2): the boot loader no longer answers.\nThe instrument stays in its boot loader: run the update again.",
        "Oppdateringen mislyktes på side %1 (side 0 til %2): oppstartslasteren svarer ikke lenger.\nInstrumentet blir værende i oppstartslasteren: start oppdateringen på nytt.",
        "Uppdateringen misslyckades på sida %1 (sidor 0 till %2): startladdaren svarar inte längre.\nInstrumentet stannar i sin startladdare: starta uppdateringen igen."),
    "Toutes les pages ont ete ecrites, mais l'appareil n'a pas confirme le demarrage du nouveau firmware.\nVerifier l'appareil.": (
        "All pages were written, but the instrument did not confirm that the new firmware started.\nCheck the instrument.",
        "Alle sidene ble skrevet, men instrumentet bekreftet ikke at den nye fastvaren startet.\nKontroller instrumentet.",
        "Alla sidor skrevs, men instrumentet bekräftade inte att den nya fasta programvaran startade.\nKontrollera instrumentet."),
    "La liaison avec l'appareil a ete perdue avant l'envoi des pages.\nAucune page n'a ete ecrite : verifier la liaison puis relancer la mise a jour.": (
        "The link with the instrument was lost before the pages were sent.\nNo page was written: check the link, then run the update again.",
        "Forbindelsen til instrumentet ble brutt før sidene ble sendt.\nIngen side ble skrevet: kontroller forbindelsen og start oppdateringen på nytt.",
        "Anslutningen till instrumentet bröts innan sidorna skickades.\nIngen sida skrevs: kontrollera anslutningen och starta uppdateringen igen."),
    "La liaison avec l'appareil a ete perdue a la page %1 (pages 0 a %2).\nL'appareil reste dans son boot loader : le reconnecter puis relancer la mise a jour.": (
        "The link with the instrument was lost at page %1 (pages 0 to %2).\nThe instrument stays in its boot loader: reconnect it, then run the update again.",
        "Forbindelsen til instrumentet ble brutt på side %1 (side 0 til %2).\nInstrumentet blir værende i oppstartslasteren: koble det til igjen og start oppdateringen på nytt.",
        "Anslutningen till instrumentet bröts på sida %1 (sidor 0 till %2).\nInstrumentet stannar i sin startladdare: anslut det igen och starta uppdateringen igen."),
    "Mise a jour de l'appareil en cours...": (
        "Updating the instrument...", "Oppdaterer instrumentet...", "Uppdaterar instrumentet..."),
    # Reasons given by the record and configuration files
    "fichier de configuration illisible, laissé tel quel": (
        "unreadable configuration file, left as it is", "uleselig konfigurasjonsfil, latt være som den er",
        "oläsbar konfigurationsfil, lämnad som den är"),
    "configuration ouverte en lecture seule": (
        "configuration opened read-only", "konfigurasjonen er åpnet skrivebeskyttet", "konfigurationen är öppnad skrivskyddad"),
    "fichier introuvable": ("file not found", "finner ikke filen", "filen hittades inte"),
    "ce n'est pas un fichier": ("not a file", "dette er ikke en fil", "detta är inte en fil"),
    "fichier trop volumineux (plus de %1 Mio)": (
        "file too large (more than %1 MiB)", "filen er for stor (mer enn %1 MiB)", "filen är för stor (mer än %1 MiB)"),
    "lecture impossible (%1)": ("cannot read (%1)", "kan ikke lese (%1)", "kan inte läsa (%1)"),
    "document refusé : plus de %1 attributs sur un élément": (
        "document refused: more than %1 attributes on an element",
        "dokumentet avvist: mer enn %1 attributter på et element",
        "dokumentet avvisat: fler än %1 attribut på ett element"),
    "document refusé : il déclare une DTD interne ou des entités": (
        "document refused: it declares an internal DTD or entities",
        "dokumentet avvist: det deklarerer en intern DTD eller entiteter",
        "dokumentet avvisat: det deklarerar en intern DTD eller entiteter"),
    "document refusé : il fait référence à l'entité « %1 »": (
        "document refused: it refers to the entity “%1”",
        "dokumentet avvist: det viser til entiteten «%1»",
        "dokumentet avvisat: det hänvisar till entiteten ”%1”"),
    "document refusé : plus de %1 niveaux d'éléments": (
        "document refused: more than %1 levels of elements",
        "dokumentet avvist: mer enn %1 elementnivåer",
        "dokumentet avvisat: fler än %1 elementnivåer"),
    "document refusé : plus de %1 nœuds": (
        "document refused: more than %1 nodes", "dokumentet avvist: mer enn %1 noder",
        "dokumentet avvisat: fler än %1 noder"),
    "document XML mal formé (ligne %1, colonne %2 : %3)": (
        "malformed XML document (line %1, column %2: %3)",
        "feilformet XML-dokument (linje %1, kolonne %2: %3)",
        "felaktigt XML-dokument (rad %1, kolumn %2: %3)"),
    "document XML mal formé (%1)": (
        "malformed XML document (%1)", "feilformet XML-dokument (%1)", "felaktigt XML-dokument (%1)"),
    "ce n'est pas un enregistrement KELVORANTE 2 (pas d'élément %1)": (
        "not a KELVORANTE 2 record (no %1 element)",
        "ikke en KELVORANTE 2-registrering (mangler elementet %1)",
        "inte en KELVORANTE 2-registrering (elementet %1 saknas)"),
    "création impossible (%1)": ("cannot create (%1)", "kan ikke opprette (%1)", "kan inte skapa (%1)"),
    "droits d'accès impossibles à fixer (%1)": (
        "cannot set the access rights (%1)", "kan ikke angi tilgangsrettighetene (%1)",
        "kan inte ställa in åtkomsträttigheterna (%1)"),
    "écriture interrompue après %1 octets sur %2 (disque plein ?)": (
        "writing stopped after %1 of %2 bytes (disk full?)",
        "skrivingen stoppet etter %1 av %2 byte (full disk?)",
        "skrivningen avbröts efter %1 av %2 byte (full disk?)"),
    "écriture impossible (%1)": ("cannot write (%1)", "kan ikke skrive (%1)", "kan inte skriva (%1)"),
    "le fichier n'a pas pu être remplacé (%1)": (
        "the file could not be replaced (%1)", "filen kunne ikke erstattes (%1)", "filen kunde inte ersättas (%1)"),
}

# An engineer's decision: the history's column and dialog, the window, the report.
T.update({
    "Approbation": ("Approval", "Godkjenning", "Godkännande"),
    "Décider…": ("Decide…", "Bestem…", "Besluta…"),
    "Décision de l'ingénieur": ("Engineer's decision", "Ingeniørens beslutning", "Ingenjörens beslut"),
    "État actuel : aucune décision": ("Current state: no decision", "Nåværende status: ingen beslutning",
        "Nuvarande status: inget beslut"),
    "État actuel : %1": ("Current state: %1", "Nåværende status: %1", "Nuvarande status: %1"),
    "Voir le rapport": ("View the report", "Vis rapporten", "Visa rapporten"),
    "Approuvé": ("Approved", "Godkjent", "Godkänd"),
    "À reprendre": ("To be redone", "Må gjøres om", "Ska göras om"),
    "Retirer l'approbation": ("Withdraw the approval", "Trekk tilbake godkjenningen", "Dra tillbaka godkännandet"),
    "Commentaire :": ("Comment:", "Kommentar:", "Kommentar:"),
    "%1 / %2 caractères": ("%1 / %2 characters", "%1 / %2 tegn", "%1 / %2 tecken"),
    "Le serveur n'a pas enregistré la décision :\n%1": (
        "The server did not record the decision:\n%1", "Serveren registrerte ikke beslutningen:\n%1",
        "Servern registrerade inte beslutet:\n%1"),
    "Approuvé par %1 le %2 (décision n° %3)": (
        "Approved by %1 on %2 (decision no. %3)", "Godkjent av %1 den %2 (beslutning nr. %3)",
        "Godkänd av %1 den %2 (beslut nr %3)"),
    "À reprendre (%1, %2, décision n° %3)": (
        "To be redone (%1, %2, decision no. %3)", "Må gjøres om (%1, %2, beslutning nr. %3)",
        "Ska göras om (%1, %2, beslut nr %3)"),
    "Commentaire de l'ingénieur : %1": ("Engineer's comment: %1", "Ingeniørens kommentar: %1",
        "Ingenjörens kommentar: %1"),
    "Impossible de montrer le rapport de %1 :\n%2": (
        "Cannot show the report of %1:\n%2", "Kan ikke vise rapporten for %1:\n%2",
        "Kan inte visa rapporten för %1:\n%2"),
    "Le rapport %1 n'a pas pu être ouvert.": (
        "The report %1 could not be opened.", "Rapporten %1 kunne ikke åpnes.", "Rapporten %1 kunde inte öppnas."),
})

# Ratio analysis against the nameplate.
T.update({
    "Analyse": ("Analysis", "Analyse", "Analys"),
    "Couplage :": ("Vector group:", "Koblingsgruppe:", "Kopplingsgrupp:"),
    "Prise :": ("Tap:", "Trinn:", "Kopplarläge:"),
    "Pas (%) :": ("Step (%):", "Trinnstørrelse (%):", "Steg (%):"),
    "u_k (%) :": ("u_k (%):", "u_k (%):", "u_k (%):"),
    "facultatif": ("optional", "valgfritt", "valfritt"),
    "Position de la prise par rapport à la prise principale (0)": (
        "Tap position from the principal tap (0)", "Trinnstilling i forhold til hovedtrinnet (0)",
        "Kopplarläge i förhållande till huvudläget (0)"),
    "Conforme": ("Pass", "Godkjent", "Godkänd"),
    "Non conforme": ("Fail", "Ikke godkjent", "Underkänd"),
    "Non évalué": ("Not assessed", "Ikke vurdert", "Ej bedömd"),
    "Tension HT inconnue : pas de rapport nominal": (
        "HV voltage unknown: no nominal ratio", "HS-spenning ukjent: ingen nominell omsetning",
        "HS-spänning okänd: inget nominellt omsättningstal"),
    "Tension bt inconnue : pas de rapport nominal": (
        "LV voltage unknown: no nominal ratio", "LS-spenning ukjent: ingen nominell omsetning",
        "LS-spänning okänd: inget nominellt omsättningstal"),
    "Couplage manquant ou illisible : pas de rapport nominal": (
        "Vector group missing or unreadable: no nominal ratio",
        "Koblingsgruppe mangler eller er uleselig: ingen nominell omsetning",
        "Kopplingsgrupp saknas eller är oläslig: inget nominellt omsättningstal"),
    "Prise ou pas illisible : pas de rapport nominal": (
        "Tap or step unreadable: no nominal ratio", "Trinn eller trinnstørrelse uleselig: ingen nominell omsetning",
        "Kopplarläge eller steg oläsligt: inget nominellt omsättningstal"),
    "u_k illisible : pas de verdict": (
        "u_k unreadable: no verdict", "u_k uleselig: ingen vurdering", "u_k oläsligt: ingen bedömning"),
    "Rapport nominal %1 (%2)": ("Nominal ratio %1 (%2)", "Nominell omsetning %1 (%2)", "Nominellt omsättningstal %1 (%2)"),
    "Rapports : %1": ("Ratios: %1", "Omsetninger: %1", "Omsättningstal: %1"),
    "U1/U2": ("U1/U2", "U1/U2", "U1/U2"),
    "spires, %1": ("turns, %1", "vindinger, %1", "varv, %1"),
    "limite %1 (%2)": ("limit %1 (%2)", "grense %1 (%2)", "gräns %1 (%2)"),
    "limite %1 (u_k/10, %2)": ("limit %1 (u_k/10, %2)", "grense %1 (u_k/10, %2)", "gräns %1 (u_k/10, %2)"),
    "écart entre phases %1 (max %2)": (
        "spread between phases %1 (max %2)", "avvik mellom faser %1 (maks %2)", "avvikelse mellan faser %1 (max %2)"),
    "\u03b5 = %1": ("\u03b5 = %1", "\u03b5 = %1", "\u03b5 = %1"),
    # The new Fichier actions.
    "Exporter rapport PDF": ("Export PDF report", "Eksporter PDF-rapport", "Exportera PDF-rapport"),
    "Exporter CSV": ("Export CSV", "Eksporter CSV", "Exportera CSV"),
    "Historique": ("History", "Historikk", "Historik"),
    "Comparer": ("Compare", "Sammenlign", "Jämför"),
})

# CSV export.
T.update({
    "Tableur de ce poste": ("This computer's spreadsheet", "Regneark på denne maskinen", "Kalkylprogram på den här datorn"),
    "Données (RFC 4180)": ("Data (RFC 4180)", "Data (RFC 4180)", "Data (RFC 4180)"),
    "Exporter CSV %1": ("Export CSV %1", "Eksporter CSV %1", "Exportera CSV %1"),
    "Fichiers CSV (*.csv)": ("CSV files (*.csv)", "CSV-filer (*.csv)", "CSV-filer (*.csv)"),
    "Impossible d'exporter le fichier CSV %1 :\n%2": (
        "Cannot export the CSV file %1:\n%2", "Kan ikke eksportere CSV-filen %1:\n%2",
        "Kan inte exportera CSV-filen %1:\n%2"),
    "Le fichier CSV %1 a été écrit.": (
        "The CSV file %1 has been written.", "CSV-filen %1 er skrevet.", "CSV-filen %1 har skrivits."),
    "Pour quel usage le fichier CSV est-il écrit ?": (
        "What is the CSV file for?", "Hva skal CSV-filen brukes til?", "Vad ska CSV-filen användas till?"),
    "Séparateur « %1 », décimales « %2 », dates comme %3, UTF-8 avec BOM ; un texte commençant par = + - @ reçoit une apostrophe devant lui pour ne pas être pris pour une formule.": (
        "Separator \u201c%1\u201d, decimal mark \u201c%2\u201d, dates as %3, UTF-8 with BOM; a text starting with = + - @ gets an apostrophe in front so that it is not taken for a formula.",
        "Skilletegn \u00ab%1\u00bb, desimaltegn \u00ab%2\u00bb, datoer som %3, UTF-8 med BOM; en tekst som begynner med = + - @ får en apostrof foran seg, slik at den ikke tas for en formel.",
        "Avgränsare \u201d%1\u201d, decimaltecken \u201d%2\u201d, datum som %3, UTF-8 med BOM; en text som börjar med = + - @ får en apostrof framför sig så att den inte tas för en formel."),
    "Séparateur « , », point décimal, dates AAAA-MM-JJ, UTF-8 sans BOM, textes écrits tels quels : pour les scripts et les autres logiciels.": (
        "Separator \u201c,\u201d, decimal point, dates YYYY-MM-DD, UTF-8 without BOM, texts written as they are: for scripts and other software.",
        "Skilletegn \u00ab,\u00bb, desimalpunktum, datoer ÅÅÅÅ-MM-DD, UTF-8 uten BOM, tekster skrevet som de er: for skript og andre programmer.",
        "Avgränsare \u201d,\u201d, decimalpunkt, datum ÅÅÅÅ-MM-DD, UTF-8 utan BOM, texter skrivna som de är: för skript och andra program."),
    "écriture interrompue après %1 octets sur %2 (disque plein ?)": (
        "write stopped after %1 of %2 bytes (disk full?)", "skrivingen stoppet etter %1 av %2 byte (full disk?)",
        "skrivningen avbröts efter %1 av %2 byte (full disk?)"),
})

# PDF test report.
T.update({
    "(aucun commentaire)": ("(no comment)", "(ingen kommentar)", "(ingen kommentar)"),
    "Approuvé par": ("Approved by", "Godkjent av", "Godkänd av"),
    "Aucune courbe": ("No curve", "Ingen kurve", "Ingen kurva"),
    "Document PDF (*.pdf)": ("PDF document (*.pdf)", "PDF-dokument (*.pdf)", "PDF-dokument (*.pdf)"),
    "Empreinte SHA-256 du fichier d'enregistrement %1 :": (
        "SHA-256 fingerprint of the record file %1:", "SHA-256-fingeravtrykk av registreringsfilen %1:",
        "SHA-256-fingeravtryck för registreringsfilen %1:"),
    "Enregistrer l'enregistrement d'abord ?": (
        "Save the record first?", "Lagre registreringen først?", "Spara registreringen först?"),
    "Gamme et commentaire": ("Range and comment", "Måleområde og kommentar", "Mätområde och kommentar"),
    "Impossible d'écrire le rapport %1 :\n%2": (
        "Cannot write the report %1:\n%2", "Kan ikke skrive rapporten %1:\n%2", "Kan inte skriva rapporten %1:\n%2"),
    "Impossible de relire le fichier d'enregistrement %1 :\n%2\nLe rapport n'a pas été créé.": (
        "Cannot read back the record file %1:\n%2\nThe report was not created.",
        "Kan ikke lese registreringsfilen %1 på nytt:\n%2\nRapporten ble ikke laget.",
        "Kan inte läsa om registreringsfilen %1:\n%2\nRapporten skapades inte."),
    "KELVORANTE 2 \u2014 fichier d'enregistrement %1": (
        "KELVORANTE 2 \u2014 record file %1", "KELVORANTE 2 \u2014 registreringsfil %1",
        "KELVORANTE 2 \u2014 registreringsfil %1"),
    "Le rapport a été enregistré dans le fichier %1.": (
        "The report has been saved to the file %1.", "Rapporten er lagret i filen %1.",
        "Rapporten har sparats i filen %1."),
    "Le rapport porte l'empreinte du fichier d'enregistrement, et l'enregistrement affiché n'a pas encore de fichier.": (
        "The report carries the fingerprint of the record file, and the record shown has no file yet.",
        "Rapporten bærer fingeravtrykket av registreringsfilen, og registreringen som vises har ingen fil ennå.",
        "Rapporten bär registreringsfilens fingeravtryck, och den visade registreringen har ingen fil ännu."),
    "Le rapport porte l'empreinte du fichier d'enregistrement, et le fichier %1 ne contient plus exactement l'enregistrement affiché.": (
        "The report carries the fingerprint of the record file, and the file %1 no longer holds exactly the record shown.",
        "Rapporten bærer fingeravtrykket av registreringsfilen, og filen %1 inneholder ikke lenger nøyaktig registreringen som vises.",
        "Rapporten bär registreringsfilens fingeravtryck, och filen %1 innehåller inte längre exakt den visade registreringen."),
    "Le test est non conforme dès qu'un des tests 1 à 19 ou le rapport de transformation l'est ; il est conforme quand tous le sont, non évalué sinon.": (
        "The test fails as soon as one of tests 1 to 19 or the transformation ratio fails; it passes when all of them pass, and is not assessed otherwise.",
        "Testen er ikke godkjent så snart en av testene 1 til 19 eller omsetningsforholdet ikke er det; den er godkjent når alle er det, ellers ikke vurdert.",
        "Testet är underkänt så snart ett av testen 1 till 19 eller omsättningstalet är det; det är godkänt när alla är det, annars ej bedömt."),
    "Limite": ("Limit", "Grense", "Gräns"),
    "Moyenne": ("Mean", "Gjennomsnitt", "Medelvärde"),
    "Nom :": ("Name:", "Navn:", "Namn:"),
    "N\u00b0": ("No.", "Nr.", "Nr"),
    "Phase": ("Phase", "Fase", "Fas"),
    "Rapport de test du transformateur": ("Transformer test report", "Testrapport for transformatoren", "Testrapport för transformatorn"),
    "Rapport de transformation selon %1 : %2": (
        "Transformation ratio according to %1: %2", "Omsetningsforhold etter %1: %2", "Omsättningstal enligt %1: %2"),
    "Rapport mesuré": ("Measured ratio", "Målt omsetning", "Uppmätt omsättningstal"),
    "Rapport nominal": ("Nominal ratio", "Nominell omsetning", "Nominellt omsättningstal"),
    "Rapport nominal (rapport des spires) : %1": (
        "Nominal ratio (turns ratio): %1", "Nominell omsetning (vindingsforhold): %1", "Nominellt omsättningstal (varvtal): %1"),
    "Rapport nominal (rapport des tensions composées) : %1": (
        "Nominal ratio (line voltage ratio): %1", "Nominell omsetning (forhold mellom linjespenninger): %1",
        "Nominellt omsättningstal (huvudspänningarnas förhållande): %1"),
    "Rapports de transformation": ("Transformation ratios", "Omsetningsforhold", "Omsättningstal"),
    "Signature :": ("Signature:", "Signatur:", "Signatur:"),
    "Signatures": ("Signatures", "Signaturer", "Signaturer"),
    "Test": ("Test", "Test", "Test"),
    "Tests 1 à 19 de l'appareil : %1 conforme(s), %2 non conforme(s), %3 non évalué(s)": (
        "Instrument tests 1 to 19: %1 passed, %2 failed, %3 not assessed",
        "Instrumentets tester 1 til 19: %1 godkjent, %2 ikke godkjent, %3 ikke vurdert",
        "Instrumentets test 1 till 19: %1 godkända, %2 underkända, %3 ej bedömda"),
    "Testé par": ("Tested by", "Testet av", "Testad av"),
    "Tolérance sur chaque phase : %1": ("Tolerance on each phase: %1", "Toleranse for hver fase: %1", "Tolerans för varje fas: %1"),
    "Verdict": ("Verdict", "Vurdering", "Bedömning"),
    "Verdict du rapport de transformation (%1) : %2": (
        "Transformation ratio verdict (%1): %2", "Vurdering av omsetningsforholdet (%1): %2",
        "Bedömning av omsättningstalet (%1): %2"),
    "Verdict global": ("Overall verdict", "Samlet vurdering", "Samlad bedömning"),
    "Verdict global : %1": ("Overall verdict: %1", "Samlet vurdering: %1", "Samlad bedömning: %1"),
    "le document PDF n'a pas pu être commencé": (
        "the PDF document could not be started", "PDF-dokumentet kunne ikke startes", "PDF-dokumentet kunde inte påbörjas"),
    "le document PDF n'a pas pu être terminé": (
        "the PDF document could not be finished", "PDF-dokumentet kunne ikke fullføres", "PDF-dokumentet kunde inte slutföras"),
    "page %1 sur %2": ("page %1 of %2", "side %1 av %2", "sida %1 av %2"),
    "son contenu n'est pas l'enregistrement affiché": (
        "its content is not the record shown", "innholdet er ikke registreringen som vises",
        "innehållet är inte den visade registreringen"),
    "\u00c9cart entre phases : %1 (limite %2) \u2014 %3": (
        "Spread between phases: %1 (limit %2) \u2014 %3", "Avvik mellom faser: %1 (grense %2) \u2014 %3",
        "Avvikelse mellan faser: %1 (gräns %2) \u2014 %3"),
    "\u00c9cart entre phases : non calculé (il faut les trois rapports)": (
        "Spread between phases: not computed (all three ratios are needed)",
        "Avvik mellom faser: ikke beregnet (alle tre omsetningene trengs)",
        "Avvikelse mellan faser: ej beräknad (alla tre omsättningstalen behövs)"),
    "\u00c9cart \u03b5": ("Deviation \u03b5", "Avvik \u03b5", "Avvikelse \u03b5"),
})

# Record history and comparison.
T.update({
    " ; %1 fichier(s) illisible(s) non listé(s)": (
        "; %1 unreadable file(s) not listed", "; %1 uleselig(e) fil(er) ikke oppført",
        "; %1 oläsbar(a) fil(er) visas inte"),
    "%1 enregistrement(s) sur %2": ("%1 record(s) of %2", "%1 registrering(er) av %2", "%1 registrering(ar) av %2"),
    "Aucun enregistrement précédent du transformateur « %1 » du poste « %2 » n'a été trouvé.": (
        "No earlier record of transformer \u201c%1\u201d at substation \u201c%2\u201d was found.",
        "Ingen tidligere registrering av transformator \u00ab%1\u00bb i nettstasjon \u00ab%2\u00bb ble funnet.",
        "Ingen tidigare registrering av transformator \u201d%1\u201d i nätstation \u201d%2\u201d hittades."),
    "Code GDO": ("Operator code", "Nettselskapskode", "Nätbolagskod"),
    "Comparé à l'enregistrement précédent de ce transformateur : %1 du %2 (courbes en pointillés ; évolution des rapports marquée %3 au-delà de %4 %)": (
        "Compared with this transformer's previous record: %1 of %2 (dashed curves; ratio changes beyond %4 % marked %3)",
        "Sammenlignet med transformatorens forrige registrering: %1 fra %2 (stiplede kurver; endringer i omsetning over %4 % merket %3)",
        "Jämfört med transformatorns föregående registrering: %1 från %2 (streckade kurvor; ändringar av omsättningstal över %4 % markerade %3)"),
    "Date": ("Date", "Dato", "Datum"),
    "Fermer": ("Close", "Lukk", "Stäng"),
    "Historique des enregistrements": ("Record history", "Registreringshistorikk", "Registreringshistorik"),
    "Poste": ("Substation", "Nettstasjon", "Nätstation"),
    "Poste, transformateur, date, code, puissance ou verdict": (
        "Substation, transformer, date, code, power or verdict",
        "Nettstasjon, transformator, dato, kode, effekt eller vurdering",
        "Nätstation, transformator, datum, kod, effekt eller bedömning"),
    "Puissance": ("Power", "Effekt", "Effekt"),
    "Rapport non mesuré sur l'un des deux enregistrements": (
        "Ratio not measured in one of the two records", "Omsetning ikke målt i en av de to registreringene",
        "Omsättningstal inte uppmätt i en av de två registreringarna"),
    "Rechercher :": ("Search:", "Søk:", "Sök:"),
    "Transformateur": ("Transformer", "Transformator", "Transformator"),
    "\u00c9volution au-delà du seuil de %1 %": (
        "Change beyond the %1 % threshold", "Endring over terskelen på %1 %", "Ändring över tröskeln %1 %"),
    "\u00c9volution depuis l'enregistrement du %1": (
        "Change since the record of %1", "Endring siden registreringen fra %1", "Ändring sedan registreringen från %1"),
})

# Finishing an update cut half-way: the instrument found in its boot loader.
T.update({
    "Boot loader (%1)": ("Boot loader (%1)", "Oppstartslaster (%1)", "Startladdare (%1)"),
    "Toutes les pages ont ete ecrites, mais la liaison avec l'appareil a ete perdue avant qu'il confirme le demarrage du nouveau firmware.\nReconnecter l'appareil : s'il est reste dans son boot loader, relancer la mise a jour.": (
        "All pages were written, but the link with the instrument was lost before it confirmed that the new firmware started.\nReconnect the instrument: if it stayed in its boot loader, run the update again.",
        "Alle sidene ble skrevet, men forbindelsen til instrumentet ble brutt før det bekreftet at den nye fastvaren startet.\nKoble til instrumentet igjen: hvis det ble værende i oppstartslasteren, start oppdateringen på nytt.",
        "Alla sidor skrevs, men anslutningen till instrumentet bröts innan det bekräftade att den nya fasta programvaran startade.\nAnslut instrumentet igen: om det stannade i sin startladdare, starta uppdateringen igen."),
})

# The record shown, the laptop window and the messages that name what to do.
T.update({
    "Nouveau": ("New", "Ny", "Ny"),
    "essai reçu de l'appareil": (
        "test received from the instrument", "test mottatt fra instrumentet", "test mottaget från instrumentet"),
    "enregistrement %1 de l'appareil": ("instrument record %1", "instrumentets registrering %1",
        "instrumentets registrering %1"),
    "relecture de %1": ("replay of %1", "avspilling av %1", "uppspelning av %1"),
    "Veuillez remplir les champs avant d'enregistrer : %1": (
        "Please fill in these fields before saving: %1", "Fyll ut disse feltene før lagring: %1",
        "Fyll i dessa fält innan du sparar: %1"),
    "Enregistré : %1": ("Saved: %1", "Lagret: %1", "Sparad: %1"),
    "Choisir le couplage pour juger": (
        "Choose the vector group to judge", "Velg koblingsgruppe for å vurdere", "Välj kopplingsgrupp för att bedöma"),
    "Test réussi": ("Test passed", "Test bestått", "Test godkänt"),
    "Test échoué": ("Test failed", "Test ikke bestått", "Test underkänt"),
    "Test non évalué : pas fait, ou annulé par l'appareil": (
        "Test not assessed: not done, or cancelled by the instrument",
        "Test ikke vurdert: ikke utført, eller avbrutt av instrumentet",
        "Test ej bedömt: inte utfört, eller avbrutet av instrumentet"),
    "Aucun lecteur PDF n'a pu ouvrir le manuel. Ouvrez-le avec un lecteur PDF :\n%1": (
        "No PDF reader could open the manual. Open it with a PDF reader:\n%1",
        "Ingen PDF-leser kunne åpne håndboken. Åpne den med en PDF-leser:\n%1",
        "Ingen PDF-läsare kunde öppna handboken. Öppna den med en PDF-läsare:\n%1"),
})

# Files on a bad day: records within their bounds, hostile values, config.xml
# that cannot be read or written.
T.update({
    "le champ %1 a %2 caractères, plus que les %3 qu'un enregistrement peut contenir": (
        "the field %1 has %2 characters, more than the %3 a record can hold",
        "feltet %1 har %2 tegn, flere enn de %3 en registrering kan inneholde",
        "fältet %1 har %2 tecken, fler än de %3 en registrering kan innehålla"),
    "la courbe %1 a %2 points, plus que les %3 qu'un enregistrement peut contenir": (
        "curve %1 has %2 points, more than the %3 a record can hold",
        "kurve %1 har %2 punkter, flere enn de %3 en registrering kan inneholde",
        "kurva %1 har %2 punkter, fler än de %3 en registrering kan innehålla"),
    "le point %1 de la courbe %2 (%3 ; %4) n'est pas fait de nombres entiers de -%5 à %5": (
        "point %1 of curve %2 (%3; %4) is not made of whole numbers from -%5 to %5",
        "punkt %1 på kurve %2 (%3; %4) består ikke av heltall fra -%5 til %5",
        "punkt %1 på kurva %2 (%3; %4) består inte av heltal från -%5 till %5"),
    "enregistrement trop volumineux (plus de %1 Mio)": (
        "record too large (more than %1 MiB)", "registreringen er for stor (mer enn %1 MiB)",
        "registreringen är för stor (mer än %1 MiB)"),
    "élément curve (ligne %1) : num=« %2 » n'est pas un numéro de courbe (0 à %3)": (
        "curve element (line %1): num=“%2” is not a curve number (0 to %3)",
        "curve-element (linje %1): num=«%2» er ikke et kurvenummer (0 til %3)",
        "curve-element (rad %1): num=”%2” är inte ett kurvnummer (0 till %3)"),
    "courbe %1 : plus de %2 points": (
        "curve %1: more than %2 points", "kurve %1: mer enn %2 punkter", "kurva %1: mer än %2 punkter"),
    "élément point (ligne %1, courbe %2) : %3=« %4 » n'est pas un nombre entier de -%5 à %5": (
        "point element (line %1, curve %2): %3=“%4” is not a whole number from -%5 to %5",
        "point-element (linje %1, kurve %2): %3=«%4» er ikke et heltall fra -%5 til %5",
        "point-element (rad %1, kurva %2): %3=”%4” är inte ett heltal från -%5 till %5"),
    "La langue choisie s'applique jusqu'à la fermeture du programme, mais n'a pas pu être enregistrée dans %1 :\n%2": (
        "The chosen language applies until the program is closed, but could not be stored in %1:\n%2",
        "Det valgte språket gjelder til programmet lukkes, men kunne ikke lagres i %1:\n%2",
        "Det valda språket gäller tills programmet stängs, men kunde inte sparas i %1:\n%2"),
    "config.xml illisible : valeurs par défaut": (
        "config.xml unreadable: default values", "config.xml uleselig: standardverdier",
        "config.xml oläslig: standardvärden"),
    "L'enregistrement est sauvegardé dans %1, mais les listes de %2 n'ont pas pu être complétées :\n%3": (
        "The record is saved in %1, but the lists in %2 could not be extended:\n%3",
        "Registreringen er lagret i %1, men listene i %2 kunne ikke utvides:\n%3",
        "Registreringen är sparad i %1, men listorna i %2 kunde inte utökas:\n%3"),
})

# Every word in the technician's language: the file choosers' filters, and
# Qt's own words that the Swedish Qt catalogue lacks (translations/qttexts.h).
T.update({
    "Daxo Kelvorix2 MAJ (*.bin)": (
        "Daxo Kelvorix2 update (*.bin)", "Daxo Kelvorix2-oppdatering (*.bin)", "Daxo Kelvorix2-uppdatering (*.bin)"),
    "Fichiers ATMega (*.bin)": ("ATMega files (*.bin)", "ATMega-filer (*.bin)", "ATMega-filer (*.bin)"),
    "Fichiers debug (*.txt)": ("Debug files (*.txt)", "Feilsøkingsfiler (*.txt)", "Felsökningsfiler (*.txt)"),
    "OK": ("OK", "OK", "OK"),
    "Cancel": ("Cancel", "Avbryt", "Avbryt"),
    "&Yes": ("&Yes", "&Ja", "&Ja"),
    "&No": ("&No", "&Nei", "&Nej"),
    "&Options >>": ("&Options >>", "&Alternativer >>", "&Alternativ >>"),
    "&Options <<": ("&Options <<", "&Alternativer <<", "&Alternativ <<"),
    "Look in:": ("Look in:", "Søk i:", "Leta i:"),
    "Folder": ("Folder", "Mappe", "Mapp"),
    "Computer": ("Computer", "Datamaskin", "Dator"),
    "&Print": ("&Print", "Skriv &ut", "Skriv &ut"),
    "Print to File (PDF)": ("Print to File (PDF)", "Skriv ut til fil (PDF)", "Skriv ut till fil (PDF)"),
    "Local file": ("Local file", "Lokal fil", "Lokal fil"),
    "Write PDF file": ("Write PDF file", "Skriv PDF-fil", "Skriv PDF-fil"),
    "&Name:": ("&Name:", "&Navn:", "&Namn:"),
    "P&roperties": ("P&roperties", "&Egenskaper", "&Egenskaper"),
    "Location:": ("Location:", "Plassering:", "Plats:"),
    "Type:": ("Type:", "Type:", "Typ:"),
    "Output &file:": ("Output &file:", "Utdata&fil:", "Utdata&fil:"),
    "Inverser RTS/DTR": ("Invert RTS/DTR", "Inverter RTS/DTR", "Invertera RTS/DTR"),
})

# A serial port the account may not open, or that another program holds.
T.update({
    "Port série": ("Serial port", "Serieport", "Serieport"),
    "Deconnecte : accès refusé à %1": (
        "Disconnected: access to %1 denied", "Frakoblet: ingen tilgang til %1", "Frånkopplad: åtkomst till %1 nekad"),
    "Deconnecte : %1 occupé par un autre programme": (
        "Disconnected: %1 in use by another program", "Frakoblet: %1 brukes av et annet program",
        "Frånkopplad: %1 används av ett annat program"),
    "Le port %1 est présent, mais ce compte n'a pas le droit de l'ouvrir.\n\nAjoutez le compte au groupe « %2 » (commande : sudo adduser $USER %2, ou demandez-le à l'administrateur du PC), puis fermez la session et reconnectez-vous : le nouveau groupe ne compte qu'à partir de la connexion suivante.": (
        "Port %1 is present, but this account is not allowed to open it.\n\nAdd the account to the group \u201c%2\u201d (command: sudo adduser $USER %2, or ask the PC's administrator), then log out and log in again: the new group only counts from the next login.",
        "Porten %1 finnes, men denne kontoen har ikke lov til å åpne den.\n\nLegg kontoen til i gruppen \u00ab%2\u00bb (kommando: sudo adduser $USER %2, eller be PC-ens administrator om det), logg deretter ut og inn igjen: den nye gruppen gjelder først fra neste innlogging.",
        "Porten %1 finns, men det här kontot får inte öppna den.\n\nLägg till kontot i gruppen \u201d%2\u201d (kommando: sudo adduser $USER %2, eller be datorns administratör om det), logga sedan ut och in igen: den nya gruppen gäller först från nästa inloggning."),
    "Le port %1 est occupé par un autre programme, qui le garde ouvert.\n\nFermez ce programme (un terminal série, un autre logiciel de l'appareil ou une autre session de ce logiciel), puis choisissez Configuration > Se connecter.": (
        "Port %1 is held open by another program.\n\nClose that program (a serial terminal, other software for the instrument or another session of this program), then choose Settings > Connect.",
        "Porten %1 holdes åpen av et annet program.\n\nLukk det programmet (en serieterminal, annen programvare for instrumentet eller en annen økt av dette programmet), og velg deretter Innstillinger > Koble til.",
        "Porten %1 hålls öppen av ett annat program.\n\nStäng det programmet (en seriell terminal, annan programvara för instrumentet eller en annan session av det här programmet) och välj sedan Inställningar > Anslut."),})

# The fleet's record server: settings, status bar, history scope, comparison.
T.update({
    "port « %1 » invalide": ("invalid port “%1”", "ugyldig port «%1»", "ogiltig port ”%1”"),
    "mode TLS « %1 » inconnu": ("unknown TLS mode “%1”", "ukjent TLS-modus «%1»", "okänt TLS-läge ”%1”"),
    "chemin du certificat « %1 » invalide": (
        "invalid certificate path “%1”", "ugyldig sertifikatsti «%1»", "ogiltig certifikatsökväg ”%1”"),
    "aucun serveur dans config.xml": ("no server in config.xml", "ingen server i config.xml", "ingen server i config.xml"),
    "pilote PostgreSQL (QPSQL) absent": (
        "PostgreSQL driver (QPSQL) missing", "PostgreSQL-driver (QPSQL) mangler", "PostgreSQL-drivrutin (QPSQL) saknas"),
    "la base est en version %1, ce programme attend la version %2 : un compte administrateur doit s'y connecter une fois": (
        "the database is at version %1, this program needs version %2: an administrator account must connect to it once",
        "databasen har versjon %1, dette programmet trenger versjon %2: en administratorkonto må koble til den én gang",
        "databasen har version %1, programmet behöver version %2: ett administratörskonto måste ansluta till den en gång"),
    "Serveur : réglages de config.xml inutilisables (%1)": (
        "Server: config.xml settings unusable (%1)", "Server: innstillingene i config.xml er ubrukelige (%1)",
        "Server: inställningarna i config.xml är oanvändbara (%1)"),
    "Serveur injoignable": ("Server unreachable", "Serveren kan ikke nås", "Servern kan inte nås"),
    "Serveur : compte ou mot de passe refusé": (
        "Server: account or password refused", "Server: konto eller passord avvist", "Server: konto eller lösenord avvisat"),
    "Serveur : connexion chiffrée refusée (certificat)": (
        "Server: encrypted connection refused (certificate)", "Server: kryptert tilkobling avvist (sertifikat)",
        "Server: krypterad anslutning avvisad (certifikat)"),
    "Serveur : %1": ("Server: %1", "Server: %1", "Server: %1"),
    "Serveur : droits insuffisants pour ce compte": (
        "Server: this account lacks the rights", "Server: denne kontoen mangler rettighetene",
        "Server: kontot saknar behörighet"),
    "l'enregistrement %1 du serveur ne correspond pas à sa clé": (
        "the server's record %1 does not match its key", "serverens registrering %1 stemmer ikke med nøkkelen",
        "serverns registrering %1 stämmer inte med sin nyckel"),
    "l'enregistrement %1 du serveur est illisible : %2": (
        "the server's record %1 is unreadable: %2", "serverens registrering %1 er uleselig: %2",
        "serverns registrering %1 är oläslig: %2"),
    "l'enregistrement n'est plus sur le serveur": (
        "the record is no longer on the server", "registreringen er ikke lenger på serveren",
        "registreringen finns inte längre på servern"),
    "impossible de créer le dossier %1": (
        "cannot create the folder %1", "kan ikke opprette mappen %1", "kan inte skapa mappen %1"),
    "%1 (%2, serveur)": ("%1 (%2, server)", "%1 (%2, server)", "%1 (%2, server)"),
    "un enregistrement en attente est illisible": (
        "a waiting record is unreadable", "en ventende registrering er uleselig", "en väntande registrering är oläslig"),
    "Enregistrement non mis en attente d'envoi : %1": (
        "Record not queued for sending: %1", "Registreringen ble ikke lagt i sendekøen: %1",
        "Registreringen lades inte i sändningskön: %1"),
    "%1 enregistrement(s) en attente d'envoi": (
        "%1 record(s) waiting to be sent", "%1 registrering(er) venter på sending", "%1 registrering(ar) väntar på att skickas"),
    "Les enregistrements de ce portable, ou ceux de tous les portables envoyés au serveur": (
        "This laptop's records, or those every laptop sent to the server",
        "Registreringene på denne PC-en, eller de alle PC-ene har sendt til serveren",
        "Den här datorns registreringar, eller de som alla datorer skickat till servern"),
    "Ce portable": ("This laptop", "Denne PC-en", "Den här datorn"),
    "Serveur": ("Server", "Server", "Server"),
    "Portable": ("Laptop", "PC", "Dator"),
    "Envoi serveur": ("Upload", "Opplasting", "Uppladdning"),
    "Enregistrement du serveur ignoré : %1": (
        "Server record skipped: %1", "Registrering fra serveren hoppet over: %1", "Registrering från servern överhoppad: %1"),
    "Recherche sur le serveur…": ("Searching the server…", "Søker på serveren…", "Söker på servern…"),
    "Serveur : connexion chiffrée impossible": (
        "Server: encrypted connection impossible", "Server: kryptert tilkobling umulig",
        "Server: krypterad anslutning omöjlig"),
    "Serveur : liaison non vérifiée": (
        "Server: link not verified", "Server: forbindelsen er ikke verifisert", "Server: förbindelsen är inte verifierad"),
    "Serveur plus récent que ce programme : mettre à jour le programme": (
        "Server newer than this program: update the program", "Serveren er nyere enn dette programmet: oppdater programmet",
        "Servern är nyare än det här programmet: uppdatera programmet"),
    "certificat « %1 » ignoré en mode TLS « %2 », qui ne vérifie pas le serveur (verify-ca ou verify-full)": (
        "certificate “%1” ignored in TLS mode “%2”, which does not check the server (verify-ca or verify-full)",
        "sertifikatet «%1» ignoreres i TLS-modus «%2», som ikke kontrollerer serveren (verify-ca eller verify-full)",
        "certifikatet ”%1” ignoreras i TLS-läget ”%2”, som inte kontrollerar servern (verify-ca eller verify-full)"),
    "file d'envoi de l'ancien index non reprise (%1)": (
        "the old index's upload queue not taken over (%1)", "sendekøen i den gamle indeksen ble ikke overtatt (%1)",
        "det gamla indexets sändningskö togs inte över (%1)"),
    "file d'envoi endommagée (%1), impossible de la renommer": (
        "upload queue damaged (%1), cannot rename it", "sendekøen er skadet (%1), kan ikke gi den nytt navn",
        "sändningskön är skadad (%1), kan inte byta namn på den"),
    "file d'envoi endommagée, mise de côté (%1)": (
        "upload queue damaged, set aside (%1)", "sendekøen er skadet, lagt til side (%1)", "sändningskön är skadad, lagd åt sidan (%1)"),
    "le contenu en attente ne correspond plus à sa clé": (
        "the waiting content no longer matches its key", "det ventende innholdet stemmer ikke lenger med nøkkelen",
        "det väntande innehållet stämmer inte längre med sin nyckel"),
    "%1 enregistrement(s) refusé(s) par le serveur, non renvoyé(s) (%2)": (
        "%1 record(s) refused by the server, not sent again (%2)",
        "%1 registrering(er) avvist av serveren, ikke sendt på nytt (%2)",
        "%1 registrering(ar) avvisade av servern, skickas inte igen (%2)"),
    "Enregistrement trop gros pour le serveur (%1 Mo, 8 Mo au plus) : il n'est pas envoyé": (
        "Record too large for the server (%1 MB, 8 MB at most): it is not sent",
        "Registreringen er for stor for serveren (%1 MB, høyst 8 MB): den sendes ikke",
        "Registreringen är för stor för servern (%1 MB, högst 8 MB): den skickas inte"),
    "Refusé : %1": ("Refused: %1", "Avvist: %1", "Avvisad: %1"),
    "Envoyé": ("Sent", "Sendt", "Skickad"),
    "En attente": ("Waiting", "Venter", "Väntar"),
    "les %1 enregistrements les plus récents du serveur": (
        "the server's %1 newest records", "serverens %1 nyeste registreringer", "serverns %1 senaste registreringar"),
    "%1 enregistrement(s) du serveur": (
        "%1 record(s) from the server", "%1 registrering(er) fra serveren", "%1 registrering(ar) från servern"),
    "Impossible d'enregistrer la copie du serveur : %1": (
        "Cannot save the server's copy: %1", "Kan ikke lagre serverens kopi: %1", "Kan inte spara serverns kopia: %1"),
    "Comparaison sans le serveur : %1": (
        "Comparison without the server: %1", "Sammenligning uten serveren: %1", "Jämförelse utan servern: %1"),
    "Envoi au serveur : file d'attente inutilisable (%1)": (
        "Sending to the server: queue unusable (%1)", "Sending til serveren: køen er ubrukelig (%1)",
        "Sändning till servern: kön är oanvändbar (%1)"),
    "Le serveur n'a pas pu être consulté : %1": (
        "The server could not be asked: %1", "Serveren kunne ikke spørres: %1", "Servern kunde inte tillfrågas: %1"),
    "Plaque reprise de l'essai du %1": (
        "Nameplate taken from the test of %1", "Merkeskilt hentet fra testen %1",
        "Märkskylt hämtad från provet %1"),
})

# An engineer's decision on a record.
T.update({
    "Approuvé par %1 le %2": ("Approved by %1 on %2", "Godkjent av %1 den %2", "Godkänd av %1 den %2"),
    "À reprendre (%1, %2)": ("To be redone (%1, %2)", "Må gjøres om (%1, %2)", "Ska göras om (%1, %2)"),
    " (état au %1)": (" (as of %1)", " (per %1)", " (per %1)"),
    "Aucun serveur ne garde les décisions.": (
        "No server keeps the decisions.", "Ingen server tar vare på avgjørelsene.", "Ingen server sparar besluten."),
})

# The test names are built from a few words.
WORDS = [
    ("Neutre (sec.)", ("Neutral (sec.)", "Nøytral (sek.)", "Neutral (sek.)")),
    ("Terre (chassis)", ("Earth (chassis)", "Jord (chassis)", "Jord (chassi)")),
    ("Circuit ouvert", ("Open circuit", "Åpen krets", "Öppen krets")),
    ("Continuite", ("Continuity", "Kontinuitet", "Kontinuitet")),
    ("Coherence courbe", ("Curve consistency", "Kurvekonsistens", "Kurvkonsistens")),
    ("(prim.)", ("(prim.)", "(prim.)", "(prim.)")),
    ("(sec.)", ("(sec.)", "(sek.)", "(sek.)")),
]
RECORD_N = ("Record\nn-%s", "Registrering\nn-%s", "Registrering\nn-%s")
LANGS = {"en": 0, "ng": 1, "sv": 2}

# The transformer's file.
T.update({
    "Suivi du transformateur…": ("Transformer file…", "Transformatorhistorikk…", "Transformatorhistorik…"),
    "Suivi du transformateur": ("Transformer file", "Transformatorhistorikk", "Transformatorhistorik"),
    "Suivi du transformateur %1": ("Transformer file %1", "Transformatorhistorikk %1", "Transformatorhistorik %1"),
    "Suivi du transformateur %1 du poste %2": (
        "File of transformer %1 at substation %2", "Historikk for transformator %1 i nettstasjon %2",
        "Historik för transformator %1 i station %2"),
    "%1 du poste %2": ("%1 at substation %2", "%1 i nettstasjon %2", "%1 i station %2"),
    "Suivi_%1_%2": ("File_%1_%2", "Historikk_%1_%2", "Historik_%1_%2"),
    "Tous les essais du transformateur de l'enregistrement choisi": (
        "Every test of the selected record's transformer", "Alle målinger av transformatoren i den valgte registreringen",
        "Alla mätningar av transformatorn i den valda registreringen"),
    "Aucun transformateur n'est nommé : saisissez le poste et le numéro du transformateur, ou choisissez un enregistrement dans l'historique.": (
        "No transformer is named: type in the substation and the transformer number, or choose a record in the history.",
        "Ingen transformator er angitt: skriv inn nettstasjonen og transformatornummeret, eller velg en registrering i historikken.",
        "Ingen transformator är angiven: skriv in stationen och transformatornumret, eller välj en registrering i historiken."),
    "Releveur": ("Operator", "Måler", "Mätare"),
    "Rapport 1": ("Ratio 1", "Omsetning 1", "Omsättning 1"),
    "Rapport 2": ("Ratio 2", "Omsetning 2", "Omsättning 2"),
    "Rapport 3": ("Ratio 3", "Omsetning 3", "Omsättning 3"),
    "Écart entre phases": ("Spread between phases", "Avvik mellom faser", "Avvikelse mellan faser"),
    "Verdict rapports": ("Ratio verdict", "Omsetningsvurdering", "Bedömning av omsättning"),
    "Contrôles": ("Checks", "Kontroller", "Kontroller"),
    "Dérive": ("Drift", "Drift", "Drift"),
    "\u03b5 (%)": ("\u03b5 (%)", "\u03b5 (%)", "\u03b5 (%)"),
    "Exporter PDF": ("Export PDF", "Eksporter PDF", "Exportera PDF"),
    "Double-cliquer sur un essai pour l'ouvrir": (
        "Double-click a test to open it", "Dobbeltklikk på en måling for å åpne den",
        "Dubbelklicka på en mätning för att öppna den"),
    "Sans le serveur : %1": ("Without the server: %1", "Uten serveren: %1", "Utan servern: %1"),
    "%1 essai(s)": ("%1 test(s)", "%1 måling(er)", "%1 mätning(ar)"),
    "Poste : %1    Transformateur : %2    Code GDO : %3": (
        "Substation: %1    Transformer: %2    Grid operator code: %3",
        "Nettstasjon: %1    Transformator: %2    Nettselskapskode: %3",
        "Station: %1    Transformator: %2    Nätbolagskod: %3"),
    "Aucun essai de ce transformateur n'a été trouvé.": (
        "No test of this transformer was found.", "Ingen måling av denne transformatoren ble funnet.",
        "Ingen mätning av denna transformator hittades."),
    "Plaque signalétique (essai du %1) : %2, %3, HT %4, BT %5, fusibles %6": (
        "Nameplate (test of %1): %2, %3, HV %4, LV %5, fuses %6",
        "Merkeskilt (måling %1): %2, %3, HS %4, LS %5, sikringer %6",
        "Märkskylt (mätning %1): %2, %3, HS %4, LS %5, säkringar %6"),
    "Couplage %1, prise %2, pas %3 %, u_k %4 %": (
        "Vector group %1, tap %2, step %3 %, u_k %4 %", "Koblingsgruppe %1, trinn %2, trinnstørrelse %3 %, u_k %4 %",
        "Kopplingsgrupp %1, kopplarläge %2, steg %3 %, u_k %4 %"),
    "Sur le serveur seulement": ("Only on the server", "Bare på serveren", "Endast på servern"),
    "%1 (non évalué)": ("%1 (not assessed)", "%1 (ikke vurdert)", "%1 (ej bedömd)"),
    "\u26a0 dérive %1 depuis le %2": (
        "\u26a0 drift %1 since %2", "\u26a0 drift %1 siden %2", "\u26a0 drift %1 sedan %2"),
    "défaillant depuis le %1": ("failing since %1", "feiler siden %1", "felar sedan %1"),
    "Téléchargement de l'essai depuis le serveur…": (
        "Downloading the test from the server…", "Laster ned målingen fra serveren…", "Hämtar mätningen från servern…"),
    "L'essai n'a pas pu être téléchargé : %1": (
        "The test could not be downloaded: %1", "Målingen kunne ikke lastes ned: %1", "Mätningen kunde inte hämtas: %1"),
    "Empreintes SHA-256 des enregistrements": (
        "SHA-256 fingerprints of the records", "SHA-256-fingeravtrykk for registreringene",
        "SHA-256-fingeravtryck för registreringarna"),
})


def translate(source, index):
    if source in T:
        return T[source][index]
    if source.startswith("Enregistrement\nn-"):
        return RECORD_N[index] % source.rsplit("-", 1)[1]
    if any(word in source for word, _ in WORDS) and ("/" in source or "Coherence" in source):
        text = source
        for word, translated in WORDS:
            text = text.replace(word, "\0%d\0" % WORDS.index((word, translated)))
        for i, (_, translated) in enumerate(WORDS):
            text = text.replace("\0%d\0" % i, translated[index])
        return text
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    missing = set()
    for code, index in LANGS.items():
        path = os.path.join(here, "kelvorix2_%s.ts" % code)
        tree = ET.parse(path)
        for message in tree.getroot().iter("message"):
            translation = message.find("translation")
            if translation.get("type") != "unfinished":
                continue
            source = message.find("source").text or ""
            text = translate(source, index)
            if text is None:
                missing.add(source)
                continue
            translation.text = text
            del translation.attrib["type"]
        with open(path, "wb") as out:
            out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
            tree.write(out, encoding="utf-8", xml_declaration=False)
            out.write(b"\n")
    for source in sorted(missing):
        print("no translation for: %r" % source, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
