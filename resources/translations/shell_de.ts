<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über Quillboard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Data collection</source>
        <translation>Datenerfassung</translation>
    </message>
    <message>
        <source>Legal notices</source>
        <translation>Rechtliche Hinweise</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. All rights reserved.</source>
        <extracomment>%1 is the year, %2 the maker&apos;s name</extracomment>
        <translation>Copyright © %1 %2. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>CupsConnection</name>
    <message>
        <source>CUPS asks for a user name and password that this application does not send.</source>
        <translation>CUPS verlangt einen Benutzernamen und ein Kennwort, die diese Anwendung nicht&#xa0;sendet.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) redirects the request to another address, which this application does not follow&#xa0;(HTTP&#xa0;%1).</source>
        <translation>Das Drucksystem (CUPS) leitet die Anfrage an eine andere Adresse weiter, der diese Anwendung nicht folgt&#xa0;(HTTP&#xa0;%1).</translation>
    </message>
    <message>
        <source>The server does not speak TLS (encryption) on port %1.</source>
        <translation>Der Server spricht auf Port %1 kein TLS (Verschlüsselung).</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Legal Notices</source>
        <translation>Rechtliche Hinweise</translation>
    </message>
</context>
<context>
    <name>LpOptionsRunner</name>
    <message>
        <source>Your CUPS options file
%1
is not a regular file, so the printing system (CUPS) cannot read it.
Please remove it or replace it with a regular file.</source>
        <translation>Ihre CUPS-Optionsdatei
%1
ist keine reguläre Datei, daher kann das Drucksystem (CUPS) sie nicht lesen.
Bitte entfernen Sie sie oder ersetzen Sie sie durch eine reguläre&#xa0;Datei.</translation>
    </message>
</context>
<context>
    <name>PrinterTab</name>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Printers</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Installed options</source>
        <translation>Installierte Optionen</translation>
    </message>
    <message>
        <source>Root access is required to make changes to installable options</source>
        <translation>Für Änderungen an installierbaren Optionen ist Root-Zugriff erforderlich</translation>
    </message>
    <message>
        <source>Reading the printers...</source>
        <translation>Drucker werden gelesen...</translation>
    </message>
    <message>
        <source>Could not be read</source>
        <translation>Konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>These printers could not be read:
%1</source>
        <translation>Diese Drucker konnten nicht gelesen werden:
%1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer.</source>
        <translation>Das Drucksystem (CUPS) antwortet nicht.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>Das Drucksystem (CUPS) hat die Anfrage abgelehnt: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>Das Drucksystem (CUPS) hat eine Antwort gesendet, die nicht gelesen werden konnte: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druckt</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpstat failed.</source>
        <translation>Fehler: Der Drucker existiert nicht oder lpstat ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>TelemetryDialog</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Data Collection</source>
        <translation>Datenerfassung</translation>
    </message>
    <message>
        <source>We ask you to help improve our application and/or products by providing usage information.</source>
        <translation>Wir bitten Sie, uns durch die Bereitstellung von Nutzungsinformationen bei der Verbesserung unserer Anwendung und/oder Produkte zu helfen.</translation>
    </message>
    <message>
        <source>The application DOES NOT collect any personal data.</source>
        <translation>Die Anwendung erfasst KEINE personenbezogenen Daten.</translation>
    </message>
    <message>
        <source>Regarding data collection, please read the PRIVACY POLICY as follows.</source>
        <translation>Bitte lesen Sie zur Datenerfassung die folgende DATENSCHUTZERKLÄRUNG.</translation>
    </message>
    <message>
        <source>Yes, I want to help improve your products</source>
        <translation>Ja, ich möchte helfen, Ihre Produkte zu verbessern</translation>
    </message>
    <message>
        <source>No, I do not wish to take part in this feature</source>
        <translation>Nein, ich möchte an dieser Funktion nicht teilnehmen</translation>
    </message>
</context>
<context>
    <name>VelDialog</name>
    <message>
        <source>Velmora Quillboard</source>
        <translation>Velmora Quillboard</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Please do not run %1 as root.</source>
        <translation>Bitte führen Sie %1 nicht als Root aus.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>It looks like your installed printers have changed.
Reloading list now.</source>
        <translation>Die installierten Drucker haben sich offenbar geändert.
Die Liste wird neu geladen.</translation>
    </message>
    <message>
        <source>Select a printer.</source>
        <translation>Wählen Sie einen Drucker aus.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Settings applied.</source>
        <translation>Einstellungen übernommen.</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpoptions failed.</source>
        <translation>Fehler: Der Drucker existiert nicht oder lpoptions ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Password Prompt</source>
        <translation>Kennworteingabe</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>Das Drucksystem (CUPS) antwortet nicht. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read in time.
Click it again to try once more.</source>
        <translation>Der Drucker %1 konnte nicht rechtzeitig gelesen werden.
Klicken Sie ihn erneut an, um es noch einmal zu versuchen.</translation>
    </message>
    <message>
        <source>The printer %1 has changed in the printing system; nothing was applied.
Reloading list now.</source>
        <translation>Der Drucker %1 wurde im Drucksystem geändert; es wurde nichts übernommen.
Die Liste wird neu geladen.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Please apply them again.</source>
        <translation>Das Drucksystem (CUPS) hat die neuen Standardeinstellungen des Druckers nicht übernommen.
Bitte wenden Sie sie erneut an.</translation>
    </message>
    <message>
        <source>The printer %1 is no longer installed; nothing was applied.
Reloading list now.</source>
        <translation>Der Drucker %1 ist nicht mehr installiert; es wurde nichts übernommen.
Die Liste wird neu geladen.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>Das Drucksystem (CUPS) hat die Anfrage abgelehnt: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Your CUPS options file
%1
cannot be written.</source>
        <translation>Das Drucksystem (CUPS) hat die neuen Standardeinstellungen des Druckers nicht übernommen.
Ihre CUPS-Optionsdatei
%1
kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.
The Printer page shows what CUPS holds once it answers again.</source>
        <translation>Das Drucksystem (CUPS) hat nicht geantwortet; die installierten Optionen wurden daher möglicherweise geändert oder auch nicht.
Die Seite „Drucker“ zeigt die Werte von CUPS, sobald es wieder antwortet.</translation>
    </message>
    <message>
        <source>Your defaults for %1 could not be put back.
They were lost from your CUPS options file
%2
Please set them again.</source>
        <translation>Ihre Standardeinstellungen für %1 konnten nicht wiederhergestellt werden.
Diese Einstellungen fehlen in Ihrer CUPS-Optionsdatei
%2
Bitte legen Sie sie erneut fest.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>Das Drucksystem (CUPS) hat eine Antwort gesendet, die nicht gelesen werden konnte: %1</translation>
    </message>
    <message>
        <source>The installed options were not changed: the printing system (CUPS) answers again and does not hold the change.</source>
        <translation>Die installierten Optionen wurden nicht geändert: Das Drucksystem (CUPS) antwortet wieder und hat die Änderung nicht übernommen.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them was ended while it wrote them, and the printing system (CUPS) does not hold the change.</source>
        <translation>Die installierten Optionen wurden nicht geändert: Das Werkzeug, das sie ändert, wurde beendet, während es sie schrieb, und das Drucksystem (CUPS) hat die Änderung nicht übernommen.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read: receiving it failed on this computer.
%2</source>
        <translation>Der Drucker %1 konnte nicht gelesen werden: Der Empfang ist auf diesem Computer fehlgeschlagen.
%2</translation>
    </message>
    <message>
        <source>The installed options were not changed: lpadmin did not finish in time.</source>
        <translation>Die installierten Optionen wurden nicht geändert: lpadmin ist nicht rechtzeitig fertig geworden.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but not all of your CUPS options file was kept.
%1</source>
        <translation>Die Standardeinstellungen des Druckers wurden gesetzt, aber Ihre CUPS-Optionsdatei blieb nicht vollständig erhalten.
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
holds the printer&apos;s defaults on a line too long for the printing system (CUPS) to read whole, so CUPS does not see these settings: %2.</source>
        <translation>Ihre CUPS-Optionsdatei
%1
enthält die Standardeinstellungen des Druckers in einer Zeile, die zu lang ist, als dass das Drucksystem (CUPS) sie vollständig lesen könnte; daher sieht CUPS diese Einstellungen nicht: %2.</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
is too large to be checked: settings of other printers that writing may have removed from it could not be&#xa0;restored.</source>
        <translation>Ihre CUPS-Optionsdatei
%1
ist zu groß, um geprüft zu werden: Einstellungen anderer Drucker, die beim Schreiben daraus entfernt worden sein könnten, konnten nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but your settings could not be&#xa0;saved.
%1</source>
        <translation>Die Standardeinstellungen des Druckers wurden gesetzt, aber Ihre Einstellungen konnten nicht gespeichert werden.
%1</translation>
    </message>
</context>
</TS>
