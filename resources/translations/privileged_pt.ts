<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Password Prompt</source>
        <translation>Pedido de palavra-passe</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Introduza a sua palavra-passe.</translation>
    </message>
    <message>
        <source>Please enter the root password.</source>
        <translation>Introduza a palavra-passe de root.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Could not authorize.</source>
        <translation>Não foi possível autorizar.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 did not start the tool that changes the installed options.</source>
        <translation>O %1 não iniciou a ferramenta que altera as opções instaladas.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not take the change of the installed options.</source>
        <translation>O sistema de impressão (CUPS) não aceitou a alteração das opções instaladas.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>O sistema de impressão (CUPS) não responde. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them did not run to its end.</source>
        <translation>As opções instaladas não foram alteradas: a ferramenta que as altera não chegou ao fim.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.</source>
        <translation>O sistema de impressão (CUPS) não respondeu, pelo que as opções instaladas podem ou não ter sido alteradas.</translation>
    </message>
    <message>
        <source>The tool that changes the installed options was ended while it wrote them, so they may or may not have been changed.</source>
        <translation>A ferramenta que altera as opções instaladas foi terminada enquanto as escrevia, pelo que estas podem ou não ter sido alteradas.</translation>
    </message>
    <message>
        <source>lpadmin did not finish in time, so the installed options may or may not have been changed.</source>
        <translation>O lpadmin não terminou a tempo, pelo que as opções instaladas podem ou não ter sido alteradas.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them failed before writing them.</source>
        <translation>As opções instaladas não foram alteradas: a ferramenta que as altera falhou antes de as escrever.</translation>
    </message>
    <message>
        <source>The installed options may not have been changed: the printer&apos;s PPD file that the printing system (CUPS) holds after the change is not whole.</source>
        <translation>As opções instaladas podem não ter sido alteradas: o ficheiro PPD da impressora que o sistema de impressão (CUPS) guarda após a alteração não está completo.</translation>
    </message>
    <message>
        <source>The installed options were not changed as asked: the printer&apos;s PPD file was replaced by one of another driver while they were written.</source>
        <translation>As opções instaladas não foram alteradas como pedido: o ficheiro PPD da impressora foi substituído pelo de outro controlador enquanto eram escritas.</translation>
    </message>
</context>
</TS>
