<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Password Prompt</source>
        <translation>Kennworteingabe</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Bitte geben Sie Ihr Kennwort ein.</translation>
    </message>
    <message>
        <source>Please enter the root password.</source>
        <translation>Bitte geben Sie das Root-Kennwort ein.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not authorize.</source>
        <translation>Autorisierung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 did not start the tool that changes the installed options.</source>
        <translation>%1 hat das Werkzeug, das die installierten Optionen ändert, nicht gestartet.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not take the change of the installed options.</source>
        <translation>Das Drucksystem (CUPS) hat die Änderung der installierten Optionen nicht übernommen.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>Das Drucksystem (CUPS) antwortet nicht. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them did not run to its end.</source>
        <translation>Die installierten Optionen wurden nicht geändert: Das Werkzeug, das sie ändert, ist nicht bis zum Ende gelaufen.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.</source>
        <translation>Das Drucksystem (CUPS) hat nicht geantwortet; die installierten Optionen wurden daher möglicherweise geändert oder auch nicht.</translation>
    </message>
    <message>
        <source>The tool that changes the installed options was ended while it wrote them, so they may or may not have been changed.</source>
        <translation>Das Werkzeug, das die installierten Optionen ändert, wurde beendet, während es sie schrieb; sie wurden daher möglicherweise geändert oder auch nicht.</translation>
    </message>
    <message>
        <source>lpadmin did not finish in time, so the installed options may or may not have been changed.</source>
        <translation>lpadmin ist nicht rechtzeitig fertig geworden; die installierten Optionen wurden daher möglicherweise geändert oder auch nicht.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them failed before writing them.</source>
        <translation>Die installierten Optionen wurden nicht geändert: Das Werkzeug, das sie ändert, ist fehlgeschlagen, bevor es sie schreiben konnte.</translation>
    </message>
    <message>
        <source>The installed options may not have been changed: the printer&apos;s PPD file that the printing system (CUPS) holds after the change is not whole.</source>
        <translation>Die installierten Optionen wurden möglicherweise nicht geändert: Die PPD-Datei des Druckers, die das Drucksystem (CUPS) nach der Änderung hält, ist nicht vollständig.</translation>
    </message>
    <message>
        <source>The installed options were not changed as asked: the printer&apos;s PPD file was replaced by one of another driver while they were written.</source>
        <translation>Die installierten Optionen wurden nicht wie gewünscht geändert: Die PPD-Datei des Druckers wurde während des Schreibens durch die eines anderen Treibers ersetzt.</translation>
    </message>
</context>
</TS>
