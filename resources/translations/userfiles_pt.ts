<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>UserFiles</name>
    <message>
        <source>Your settings folder %1 cannot be used: the user name does not name a folder. Nothing is read from or saved to it.</source>
        <translation>A sua pasta de definições %1 não pode ser utilizada: o nome de utilizador não designa uma pasta. Nada é lido nem guardado nela.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: %2</source>
        <translation>A sua pasta de definições %1 não pode ser utilizada: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 could not be created: %2</source>
        <translation>Não foi possível criar a sua pasta de definições %1: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it is a link or not a folder. Nothing is read from or saved to it.</source>
        <translation>A sua pasta de definições %1 não pode ser utilizada: é uma ligação ou não é uma pasta. Nada é lido nem guardado nela.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it belongs to another user. An administrator must remove it; until then nothing is read from or saved to it.</source>
        <translation>A sua pasta de definições %1 não pode ser utilizada: pertence a outro utilizador. Um administrador tem de a remover; até lá, nada é lido nem guardado nela.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: other users may change it. Nothing is read from or saved to it.</source>
        <translation>A sua pasta de definições %1 não pode ser utilizada: outros utilizadores podem alterá-la. Nada é lido nem guardado nela.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>Não foi possível remover %1: %2</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>Não foi possível guardar %1: %2</translation>
    </message>
</context>
</TS>
