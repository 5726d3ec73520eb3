<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Password Prompt</source>
        <translation>Richiesta password</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Inserisci la tua password.</translation>
    </message>
    <message>
        <source>Please enter the root password.</source>
        <translation>Inserisci la password di root.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Could not authorize.</source>
        <translation>Impossibile autorizzare.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 did not start the tool that changes the installed options.</source>
        <translation>%1 non ha avviato lo strumento che modifica le opzioni installate.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not take the change of the installed options.</source>
        <translation>Il sistema di stampa (CUPS) non ha accettato la modifica delle opzioni installate.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>Il sistema di stampa (CUPS) non risponde. Riprova più tardi.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them did not run to its end.</source>
        <translation>Le opzioni installate non sono state modificate: lo strumento che le modifica non è arrivato alla fine.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.</source>
        <translation>Il sistema di stampa (CUPS) non ha risposto: le opzioni installate potrebbero essere state modificate oppure no.</translation>
    </message>
    <message>
        <source>The tool that changes the installed options was ended while it wrote them, so they may or may not have been changed.</source>
        <translation>Lo strumento che modifica le opzioni installate è stato terminato mentre le scriveva: potrebbero essere state modificate oppure no.</translation>
    </message>
    <message>
        <source>lpadmin did not finish in time, so the installed options may or may not have been changed.</source>
        <translation>lpadmin non ha finito in tempo: le opzioni installate potrebbero essere state modificate oppure no.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them failed before writing them.</source>
        <translation>Le opzioni installate non sono state modificate: lo strumento che le modifica ha riscontrato un errore prima di&#xa0;scriverle.</translation>
    </message>
    <message>
        <source>The installed options may not have been changed: the printer&apos;s PPD file that the printing system (CUPS) holds after the change is not whole.</source>
        <translation>Le opzioni installate potrebbero non essere state modificate: il file PPD della stampante che il sistema di stampa (CUPS) conserva dopo la modifica non è completo.</translation>
    </message>
    <message>
        <source>The installed options were not changed as asked: the printer&apos;s PPD file was replaced by one of another driver while they were written.</source>
        <translation>Le opzioni installate non sono state modificate come richiesto: il file PPD della stampante è stato sostituito con quello di un altro driver mentre venivano scritte.</translation>
    </message>
</context>
</TS>
