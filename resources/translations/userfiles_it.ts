<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>UserFiles</name>
    <message>
        <source>Your settings folder %1 cannot be used: the user name does not name a folder. Nothing is read from or saved to it.</source>
        <translation>La cartella delle impostazioni %1 non può essere usata: il nome utente non indica una cartella. Non vi viene letto né salvato nulla.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: %2</source>
        <translation>La cartella delle impostazioni %1 non può essere usata: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 could not be created: %2</source>
        <translation>Impossibile creare la cartella delle impostazioni %1: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it is a link or not a folder. Nothing is read from or saved to it.</source>
        <translation>La cartella delle impostazioni %1 non può essere usata: è un collegamento o non è una cartella. Non vi viene letto né salvato nulla.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it belongs to another user. An administrator must remove it; until then nothing is read from or saved to it.</source>
        <translation>La cartella delle impostazioni %1 non può essere usata: appartiene a un altro utente. Un amministratore deve rimuoverla; fino ad allora non vi viene letto né salvato nulla.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: other users may change it. Nothing is read from or saved to it.</source>
        <translation>La cartella delle impostazioni %1 non può essere usata: altri utenti possono modificarla. Non vi viene letto né salvato nulla.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>Impossibile rimuovere %1: %2</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>Impossibile salvare %1: %2</translation>
    </message>
</context>
</TS>
