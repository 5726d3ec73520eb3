<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Acerca do Quillboard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Data collection</source>
        <translation>Recolha de dados</translation>
    </message>
    <message>
        <source>Legal notices</source>
        <translation>Avisos legais</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. All rights reserved.</source>
        <extracomment>%1 is the year, %2 the maker&apos;s name</extracomment>
        <translation>© %1 %2. Todos os direitos reservados.</translation>
    </message>
</context>
<context>
    <name>CupsConnection</name>
    <message>
        <source>CUPS asks for a user name and password that this application does not send.</source>
        <translation>o CUPS pede um nome de utilizador e uma palavra-passe que esta aplicação não&#xa0;envia.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) redirects the request to another address, which this application does not follow&#xa0;(HTTP&#xa0;%1).</source>
        <translation>O sistema de impressão (CUPS) reencaminha o pedido para outro endereço, que esta aplicação não segue&#xa0;(HTTP&#xa0;%1).</translation>
    </message>
    <message>
        <source>The server does not speak TLS (encryption) on port %1.</source>
        <translation>O servidor não fala TLS (encriptação) na porta %1.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Legal Notices</source>
        <translation>Avisos legais</translation>
    </message>
</context>
<context>
    <name>LpOptionsRunner</name>
    <message>
        <source>Your CUPS options file
%1
is not a regular file, so the printing system (CUPS) cannot read it.
Please remove it or replace it with a regular file.</source>
        <translation>O seu ficheiro de opções do CUPS
%1
não é um ficheiro normal, pelo que o sistema de impressão (CUPS) não o consegue ler.
Remova-o ou substitua-o por um ficheiro normal.</translation>
    </message>
</context>
<context>
    <name>PrinterTab</name>
    <message>
        <source>Printer</source>
        <translation>Impressora</translation>
    </message>
    <message>
        <source>Printers</source>
        <translation>Impressoras</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Installed options</source>
        <translation>Opções instaladas</translation>
    </message>
    <message>
        <source>Root access is required to make changes to installable options</source>
        <translation>É necessário acesso de root para alterar as opções instaláveis</translation>
    </message>
    <message>
        <source>Reading the printers...</source>
        <translation>A ler as impressoras...</translation>
    </message>
    <message>
        <source>Could not be read</source>
        <translation>Não foi possível ler</translation>
    </message>
    <message>
        <source>These printers could not be read:
%1</source>
        <translation>Não foi possível ler estas impressoras:
%1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer.</source>
        <translation>O sistema de impressão (CUPS) não responde.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>O sistema de impressão (CUPS) recusou o pedido: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>O sistema de impressão (CUPS) enviou uma resposta que não foi possível ler: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Inativa</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Em pausa</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>A imprimir</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpstat failed.</source>
        <translation>Erro: a impressora não existe ou o lpstat falhou.</translation>
    </message>
</context>
<context>
    <name>TelemetryDialog</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Data Collection</source>
        <translation>Recolha de dados</translation>
    </message>
    <message>
        <source>We ask you to help improve our application and/or products by providing usage information.</source>
        <translation>Pedimos-lhe que nos ajude a melhorar a nossa aplicação e/ou os nossos produtos fornecendo informações de utilização.</translation>
    </message>
    <message>
        <source>The application DOES NOT collect any personal data.</source>
        <translation>A aplicação NÃO recolhe quaisquer dados pessoais.</translation>
    </message>
    <message>
        <source>Regarding data collection, please read the PRIVACY POLICY as follows.</source>
        <translation>Relativamente à recolha de dados, leia a POLÍTICA DE PRIVACIDADE que se segue.</translation>
    </message>
    <message>
        <source>Yes, I want to help improve your products</source>
        <translation>Sim, quero ajudar a melhorar os vossos produtos</translation>
    </message>
    <message>
        <source>No, I do not wish to take part in this feature</source>
        <translation>Não, não pretendo participar nesta funcionalidade</translation>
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
        <translation>Não execute o %1 como root.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfis</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>It looks like your installed printers have changed.
Reloading list now.</source>
        <translation>Parece que as impressoras instaladas foram alteradas.
A recarregar a lista.</translation>
    </message>
    <message>
        <source>Select a printer.</source>
        <translation>Selecione uma impressora.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Settings applied.</source>
        <translation>Definições aplicadas.</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpoptions failed.</source>
        <translation>Erro: a impressora não existe ou o lpoptions falhou.</translation>
    </message>
    <message>
        <source>Password Prompt</source>
        <translation>Pedido de palavra-passe</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>O sistema de impressão (CUPS) não responde. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read in time.
Click it again to try once more.</source>
        <translation>Não foi possível ler a impressora %1 a tempo.
Clique novamente nela para tentar outra vez.</translation>
    </message>
    <message>
        <source>The printer %1 has changed in the printing system; nothing was applied.
Reloading list now.</source>
        <translation>A impressora %1 foi alterada no sistema de impressão; nada foi aplicado.
A recarregar a lista.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Please apply them again.</source>
        <translation>O sistema de impressão (CUPS) não manteve as novas predefinições da impressora.
Aplique-as novamente.</translation>
    </message>
    <message>
        <source>The printer %1 is no longer installed; nothing was applied.
Reloading list now.</source>
        <translation>A impressora %1 já não está instalada; nada foi aplicado.
A recarregar a lista.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>O sistema de impressão (CUPS) recusou o pedido: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Your CUPS options file
%1
cannot be written.</source>
        <translation>O sistema de impressão (CUPS) não manteve as novas predefinições da impressora.
O seu ficheiro de opções do CUPS
%1
não pode ser escrito.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.
The Printer page shows what CUPS holds once it answers again.</source>
        <translation>O sistema de impressão (CUPS) não respondeu, pelo que as opções instaladas podem ou não ter sido alteradas.
A página Impressora mostrará o que o CUPS tem assim que voltar a responder.</translation>
    </message>
    <message>
        <source>Your defaults for %1 could not be put back.
They were lost from your CUPS options file
%2
Please set them again.</source>
        <translation>Não foi possível repor as suas predefinições para&#xa0;%1.
Desapareceram do seu ficheiro de opções do CUPS
%2
Defina-as novamente.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>O sistema de impressão (CUPS) enviou uma resposta que não foi possível ler: %1</translation>
    </message>
    <message>
        <source>The installed options were not changed: the printing system (CUPS) answers again and does not hold the change.</source>
        <translation>As opções instaladas não foram alteradas: o sistema de impressão (CUPS) voltou a responder e não contém a&#xa0;alteração.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them was ended while it wrote them, and the printing system (CUPS) does not hold the change.</source>
        <translation>As opções instaladas não foram alteradas: a ferramenta que as altera foi terminada enquanto as escrevia, e o sistema de impressão (CUPS) não contém a alteração.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read: receiving it failed on this computer.
%2</source>
        <translation>Não foi possível ler a impressora %1: a receção falhou neste computador.
%2</translation>
    </message>
    <message>
        <source>The installed options were not changed: lpadmin did not finish in time.</source>
        <translation>As opções instaladas não foram alteradas: o lpadmin não terminou a tempo.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but not all of your CUPS options file was kept.
%1</source>
        <translation>As predefinições da impressora foram definidas, mas o seu ficheiro de opções do CUPS não foi mantido por inteiro.
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
holds the printer&apos;s defaults on a line too long for the printing system (CUPS) to read whole, so CUPS does not see these settings: %2.</source>
        <translation>O seu ficheiro de opções do CUPS
%1
contém as predefinições da impressora numa linha demasiado longa para o sistema de impressão (CUPS) a ler por inteiro, pelo que o CUPS não vê estas definições: %2.</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
is too large to be checked: settings of other printers that writing may have removed from it could not be&#xa0;restored.</source>
        <translation>O seu ficheiro de opções do CUPS
%1
é demasiado grande para ser verificado: não foi possível repor as definições de outras impressoras que a escrita possa ter retirado&#xa0;dele.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but your settings could not be&#xa0;saved.
%1</source>
        <translation>As predefinições da impressora foram definidas, mas não foi possível guardar as suas&#xa0;definições.
%1</translation>
    </message>
</context>
</TS>
