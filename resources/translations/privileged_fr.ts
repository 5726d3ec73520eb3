<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Password Prompt</source>
        <translation>Saisie du mot de passe</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Veuillez saisir votre mot de passe.</translation>
    </message>
    <message>
        <source>Please enter the root password.</source>
        <translation>Veuillez saisir le mot de passe root.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Could not authorize.</source>
        <translation>Autorisation impossible.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 did not start the tool that changes the installed options.</source>
        <translation>%1 n&apos;a pas lancé l&apos;outil qui modifie les options installées.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not take the change of the installed options.</source>
        <translation>Le système d&apos;impression (CUPS) n&apos;a pas accepté la modification des options installées.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>Le système d&apos;impression (CUPS) ne répond pas. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them did not run to its end.</source>
        <translation>Les options installées n&apos;ont pas été modifiées&#xa0;: l&apos;outil qui les modifie ne s&apos;est pas exécuté jusqu&apos;au bout.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.</source>
        <translation>Le système d&apos;impression (CUPS) n&apos;a pas répondu&#xa0;: les options installées ont peut-être été modifiées, ou non.</translation>
    </message>
    <message>
        <source>The tool that changes the installed options was ended while it wrote them, so they may or may not have been changed.</source>
        <translation>L&apos;outil qui modifie les options installées a été arrêté pendant qu&apos;il les écrivait&#xa0;: elles ont peut-être été modifiées, ou non.</translation>
    </message>
    <message>
        <source>lpadmin did not finish in time, so the installed options may or may not have been changed.</source>
        <translation>lpadmin n&apos;a pas fini à temps&#xa0;: les options installées ont peut-être été modifiées, ou non.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them failed before writing them.</source>
        <translation>Les options installées n&apos;ont pas été modifiées&#xa0;: l&apos;outil qui les modifie a échoué avant de les écrire.</translation>
    </message>
    <message>
        <source>The installed options may not have been changed: the printer&apos;s PPD file that the printing system (CUPS) holds after the change is not whole.</source>
        <translation>Les options installées n&apos;ont peut-être pas été modifiées&#xa0;: le fichier PPD de l&apos;imprimante que le système d&apos;impression (CUPS) détient après la modification n&apos;est pas complet.</translation>
    </message>
    <message>
        <source>The installed options were not changed as asked: the printer&apos;s PPD file was replaced by one of another driver while they were written.</source>
        <translation>Les options installées n&apos;ont pas été modifiées comme demandé&#xa0;: le fichier PPD de l&apos;imprimante a été remplacé par celui d&apos;un autre pilote pendant leur écriture.</translation>
    </message>
</context>
</TS>
